#include "client/dialogs/checklist.h"

#include "controls/flatlist/listviewctrl.h"

namespace clientdialogs {

rowlane::ListViewCtrl *makeCheckList(QWidget *parent)
{
    auto *list = new rowlane::ListViewCtrl(parent);
    list->ColumnHeaders().Add(QStringLiteral("Name"), QString(), 3000);
    // Names are short: the one column never needs scrolling sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setView(rowlane::ListViewCtrl::lvwReport);
    list->setHideColumnHeaders(true);
    list->setCheckboxes(true);
    return list;
}

} // namespace clientdialogs
