#pragma once

#include <QSize>

class QDialog;

namespace pickwell {
class DialogFrame;
}
namespace pressel {
class FlatButton;
}
namespace rowlane {
class ListViewCtrl;
}

namespace clientdialogs {

// A dialog that picks from a checked list: the list over OK and Cancel.
// Cancel closes the dialog; OK is the dialog's own.
struct PickList
{
    rowlane::ListViewCtrl *list = nullptr;
    pressel::FlatButton *ok = nullptr;
    pressel::FlatButton *cancel = nullptr;

    static constexpr QSize ClientTwips{3840, 4020};
    static PickList place(QDialog *dialog, const pickwell::DialogFrame &frame);
};

} // namespace clientdialogs
