#include "aids/knowledgebase/kbmessage.h"

#include "dialogs/cdlg.h"

Q_LOGGING_CATEGORY(lcLorekeep, "quorvel.lorekeep")

namespace lorekeep {

long ShowKBMessage(const QString &text, const QString &caption, int icon)
{
    return pickwell::dialogs().showdialog(text, caption, pickwell::PendrelOkOnly,
                                          icon == 0 ? pickwell::Pendrelinformation3 : icon);
}

void reportFailure(const QString &what, const std::exception &e)
{
    platform::reportFailure(lcLorekeep, what, e, [](const QString &description, long) {
        ShowKBMessage(description, SaysCaption, pickwell::PendrelCritical);
    });
}

} // namespace lorekeep
