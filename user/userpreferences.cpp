#include "user/userpreferences.h"

namespace user {

UserPreferences UserPreferences::defaults()
{
    UserPreferences p;
    p.msgintimation = 1;
    p.spellchk = 1;
    p.readmsg = 1;
    p.closethread = true;
    p.delmessage = true;
    p.deltrash = false;
    p.emptytrash = false;
    p.spellchktype = true;
    p.font = QStringLiteral("MS Sans Serif");
    p.editview = 1;
    p.refreshthread = 15;
    p.startinbox = true;
    p.smartcheck = false;
    p.sentitems = true;
    p.sentlorekeep = false;
    p.fontstyle = QStringLiteral("Regular");
    p.fontsize = 10;
    return p;
}

} // namespace user
