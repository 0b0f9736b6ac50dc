#include "controls/commandbar/popupaccess.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <mutex>

namespace commandbar {

namespace {

QAccessibleInterface *applicationFactory(const QString &, QObject *object)
{
    return object && object == qApp ? new PopupAccess : nullptr;
}

// A menu a menu bar or an open menu shows as one of its items.
bool reachedThroughItem(QMenu *menu)
{
    QAction *item = menu->menuAction();
    for (QObject *owner : item->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(owner);
        if ((qobject_cast<QMenuBar *>(owner) || qobject_cast<QMenu *>(owner)) &&
            widget->actions().contains(item))
            return true;
    }
    return false;
}

} // namespace

QList<QMenu *> PopupAccess::openPopups()
{
    QList<QMenu *> popups;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            if (!reachedThroughItem(menu))
                popups.append(menu);
    return popups;
}

int PopupAccess::childCount() const
{
    return QAccessibleApplication::childCount() + int(openPopups().size());
}

QAccessibleInterface *PopupAccess::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    const QList<QMenu *> popups = openPopups();
    index -= windows;
    return index < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(index))
                                 : nullptr;
}

int PopupAccess::indexOfChild(const QAccessibleInterface *child) const
{
    const int window = QAccessibleApplication::indexOfChild(child);
    if (window >= 0 || !child)
        return window;
    const int popup = int(openPopups().indexOf(qobject_cast<QMenu *>(child->object())));
    return popup < 0 ? -1 : QAccessibleApplication::childCount() + popup;
}

QAccessibleInterface *PopupAccess::focusChild() const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return QAccessible::queryAccessibleInterface(popup);
    return QAccessibleApplication::focusChild();
}

void PopupAccess::install()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&applicationFactory); });
}

} // namespace commandbar
