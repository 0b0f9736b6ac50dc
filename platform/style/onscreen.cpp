#include "platform/style/onscreen.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::style {

namespace {

// Set on a window once it has been placed: it keeps its place when shown again.
constexpr char PlacedProperty[] = "quorvelPlaced";

bool placedBySelf(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
        return true;
    return window->windowState() &
           (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

QScreen *screenOf(const QWidget *window, const QPoint &at)
{
    if (QScreen *screen = QGuiApplication::screenAt(at))
        return screen;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// A window of a main window's working area lies inside the area, and is no larger.
void keepInside(QMdiSubWindow *sub)
{
    QMdiArea *area = sub->mdiArea();
    if (!area || !sub->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    if (room.isEmpty())
        return;
    const QRect placed = wholeOn(sub->geometry(), room, QMargins());
    if (placed != sub->geometry())
        sub->setGeometry(placed);
}

class WindowKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow()) {
            if (!placedBySelf(widget))
                openWholeOnScreen(widget);
        } else if (auto *sub = qobject_cast<QMdiSubWindow *>(widget)) {
            // The area places a new window itself once it shows; this comes after.
            QTimer::singleShot(0, sub, [sub = QPointer<QMdiSubWindow>(sub)] {
                if (sub)
                    keepInside(sub);
            });
        }
        return false;
    }
};

} // namespace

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

QMargins frameOf(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Known once the desktop has framed the window (or where the platform knows it before).
    if (const QWindow *handle = window->windowHandle()) {
        const QMargins drawn = handle->frameMargins();
        if (!drawn.isNull())
            return drawn;
    }
    return DesktopFrame;
}

void openWholeOnScreen(QWidget *window)
{
    if (QLayout *layout = window->layout())
        layout->activate();
    const QSize contents = window->minimumSizeHint();
    QSize size = window->size();
    if (contents.isValid())
        size = size.expandedTo(contents);

    const QMargins frame = frameOf(window);
    const QPoint corner(frame.left(), frame.top());
    // A window without a place of its own is placed by the desktop (or, for a dialog,
    // over its owner), whole where it fits: it only has to fit. Moving it here as well
    // would leave a frameless window's idea of its place behind the desktop's.
    const bool placeOfItsOwn =
        window->testAttribute(Qt::WA_Moved) || window->property(PlacedProperty).toBool();
    QRect wanted(QPoint(), size);
    QScreen *screen = nullptr;
    if (placeOfItsOwn) {
        // A window's place is that of its frame's corner.
        wanted.moveTopLeft(window->pos() + corner);
        screen = screenOf(window, wanted.center());
    } else {
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            wanted.moveCenter(screen->availableGeometry().center());
    }
    window->setProperty(PlacedProperty, true);
    if (!screen)
        return;
    const QRect placed = wholeOn(wanted, screen->availableGeometry(), frame);
    // A window whose least size is more than the screen has is shrunk to the screen all
    // the same: what lies beyond is reached by making room, not by moving the window.
    const QSize least = window->minimumSize();
    if (least.width() > placed.width() || least.height() > placed.height())
        window->setMinimumSize(least.boundedTo(placed.size()));
    if (placed.size() != window->size())
        window->resize(placed.size());
    if (placeOfItsOwn && placed.topLeft() != wanted.topLeft())
        window->move(placed.topLeft() - corner);
}

void keepWindowsOnScreen()
{
    static QPointer<WindowKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new WindowKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace platform::style
