#pragma once

#include <QAccessibleApplication>

class QMenu;

namespace commandbar {

// The program as assistive technology sees it: its windows, and after them every
// menu open on its own (a band popped up at the pointer, a tool's drop-down), which
// no window lists among its children. Menus opened from a menu bar or another menu
// are found through those already.
class PopupAccess : public QAccessibleApplication
{
public:
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    static QList<QMenu *> openPopups();
    // Before the program is first asked for: at the application's construction.
    static void install();
};

} // namespace commandbar
