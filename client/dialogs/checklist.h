#pragma once

class QWidget;

namespace rowlane {
class ListViewCtrl;
}

namespace clientdialogs {

// The one-column list with check boxes that the small dialogs pick from.
rowlane::ListViewCtrl *makeCheckList(QWidget *parent);

} // namespace clientdialogs
