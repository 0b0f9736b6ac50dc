#include "vaultkit/toolmessage.h"

#include "dialogs/cdlg.h"
#include "vaultkit/vaultkittexts.h"

namespace vaultkit {

long ShowToolMessage(const QString &text, int icon)
{
    return pickwell::dialogs().showdialog(text, pickwell::SaysCaption, pickwell::PendrelOkOnly,
                                          icon);
}

} // namespace vaultkit
