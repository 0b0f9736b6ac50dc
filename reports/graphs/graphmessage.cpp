#include "reports/graphs/graphmessage.h"

#include "dialogs/cdlg.h"

namespace plotwise {

void ShowGraphMessage(const QString &text, int icon)
{
    pickwell::dialogs().showdialog(text, pickwell::SaysCaption, 0, icon);
}

} // namespace plotwise
