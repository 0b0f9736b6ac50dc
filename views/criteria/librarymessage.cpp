#include "views/criteria/librarymessage.h"

#include "dialogs/cdlg.h"

namespace criteria {

long showLibraryMessage(const QString &text, const QString &caption, int icon)
{
    return pickwell::dialogs().showdialog(text, caption, pickwell::PendrelOkOnly,
                                          icon == 0 ? pickwell::Pendrelinformation3 : icon);
}

} // namespace criteria
