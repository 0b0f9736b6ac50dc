#include "platform/style/onscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform::style {

QRect wholeOn(const QRect &wanted, const QRect &available, const QMargins &frame)
{
    const QRect room = available.marginsRemoved(frame);
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(room.size()));
    if (placed.right() > room.right())
        placed.moveRight(room.right());
    if (placed.bottom() > room.bottom())
        placed.moveBottom(room.bottom());
    if (placed.left() < room.left())
        placed.moveLeft(room.left());
    if (placed.top() < room.top())
        placed.moveTop(room.top());
    return placed;
}

void openWholeOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect wanted(QPoint(), window->size());
    wanted.moveCenter(available.center());
    const QRect placed = wholeOn(wanted, available);
    if (placed.size() != window->size())
        window->resize(placed.size());
    // A window's place is that of its frame's corner.
    window->move(placed.topLeft() - QPoint(DesktopFrame.left(), DesktopFrame.top()));
}

} // namespace platform::style
