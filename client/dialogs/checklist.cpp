#include "client/dialogs/checklist.h"

#include "controls/flatlist/listviewctrl.h"
#include "platform/style/colours.h"

namespace clientdialogs {

rowlane::ListViewCtrl *makeCheckList(QWidget *parent)
{
    auto *list = new rowlane::ListViewCtrl(parent);
    list->ColumnHeaders().Add(QStringLiteral("Name"), QString(), 4000);
    list->setView(rowlane::ListViewCtrl::lvwReport);
    list->setHideColumnHeaders(true);
    list->setCheckboxes(true);
    return list;
}

} // namespace clientdialogs
