#include "controls/gradient/gradienttitlebar.h"

#include "controls/iconmenu/uctlpulldex.h"

#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <qdrawutil.h>

namespace gradient {

namespace {

QFont &captionFont()
{
    static QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    return font;
}

// The caption text of an active and of an inactive window.
QColor captionTextColour(bool active)
{
    return active ? QColor(Qt::white) : QColor(212, 208, 200);
}

QStyle::StandardPixmap glyphOf(CaptionButton button)
{
    switch (button) {
    case CaptionButton::Close:
        return QStyle::SP_TitleBarCloseButton;
    case CaptionButton::Maximize:
        return QStyle::SP_TitleBarMaxButton;
    case CaptionButton::Restore:
        return QStyle::SP_TitleBarNormalButton;
    case CaptionButton::Minimize:
        return QStyle::SP_TitleBarMinButton;
    }
    return QStyle::SP_TitleBarCloseButton;
}

Qt::CursorShape sizingCursor(Qt::Edges edges)
{
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((top && left) || (bottom && right))
        return Qt::SizeFDiagCursor;
    if ((top && right) || (bottom && left))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

} // namespace

void GradientTitleBar::readCaptionFont()
{
    captionFont() = QFontDatabase::systemFont(QFontDatabase::TitleFont);
}

GradientTitleBar::GradientTitleBar(QWidget *window)
    : QWidget(window), m_window(window), m_oldFlags(window->windowFlags()),
      m_oldMargins(window->contentsMargins()), m_oldTracking(window->hasMouseTracking())
{
    const bool visible = window->isVisible();
    // Qt drops the frameless hint while a window asks for chosen frame parts
    // (a customised title with a close box), so those go; the saved flags
    // still say which caption buttons to draw.
    constexpr Qt::WindowFlags frameParts =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    window->setWindowFlags((m_oldFlags & ~frameParts) | Qt::FramelessWindowHint);
    if (visible)
        window->show();
    window->setMouseTracking(true);
    setMouseTracking(true);
    const CaptionMetrics m = metrics();
    window->setContentsMargins(m_oldMargins +
                               QMargins(m.frame, m.frame + m.captionHeight, m.frame, m.frame));
    window->installEventFilter(this);
    makeWindowMenu();
    place();
    show();
    raise();
}

void GradientTitleBar::makeWindowMenu()
{
    if (!metrics().sysMenu)
        return;
    m_windowMenu = new QMenu(this);
    m_restore = m_windowMenu->addAction(QStringLiteral("&Restore"), this,
                                        [this] { press(CaptionButton::Restore); });
    m_move = m_windowMenu->addAction(QStringLiteral("&Move"), this, [this] { beginMove(); });
    m_size = m_windowMenu->addAction(QStringLiteral("&Size"), this, [this] { beginSize(); });
    m_minimize = m_windowMenu->addAction(QStringLiteral("Mi&nimize"), this,
                                         [this] { press(CaptionButton::Minimize); });
    m_maximize = m_windowMenu->addAction(QStringLiteral("Ma&ximize"), this,
                                         [this] { press(CaptionButton::Maximize); });
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(QStringLiteral("&Close\tAlt+F4"), this,
                            [this] { press(CaptionButton::Close); });
    connect(m_windowMenu, &QMenu::aboutToShow, this, &GradientTitleBar::enableWindowCommands);
    enableWindowCommands();
    // Drawn by the window's icon menu in its system-menu mode.
    pulldex::uctlPulldex::markWindowMenu(m_windowMenu);
    auto *keys = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    keys->setContext(Qt::WindowShortcut);
    connect(keys, &QShortcut::activated, this, &GradientTitleBar::openWindowMenu);
}

void GradientTitleBar::enableWindowCommands()
{
    if (!m_window || !m_windowMenu)
        return;
    const CaptionMetrics m = metrics();
    const bool minimized = m_window->isMinimized();
    m_restore->setEnabled((m.maximized || minimized) && (m.maximizeBox || m.minimizeBox));
    m_move->setEnabled(!m.maximized);
    m_size->setEnabled(!m.fixedFrame && !m.maximized);
    m_minimize->setEnabled(m.minimizeBox && !minimized);
    m_maximize->setEnabled(m.maximizeBox && !m.maximized && !m.fixedFrame);
}

void GradientTitleBar::openWindowMenu()
{
    if (!m_window || !m_windowMenu)
        return;
    const CaptionMetrics m = metrics();
    m_windowMenu->popup(mapToGlobal(QPoint(m.frame, m.frame + m.captionHeight)));
}

void GradientTitleBar::beginMove()
{
    if (!m_window || m_window->isMaximized())
        return;
    QWindow *handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_moving = true;
    m_grabbed = true;
    m_grabGlobal = QCursor::pos();
    m_grabGeometry = m_window->frameGeometry();
    grabMouse();
}

void GradientTitleBar::beginSize()
{
    if (!m_window || metrics().fixedFrame || m_window->isMaximized())
        return;
    const Qt::Edges edges = Qt::RightEdge | Qt::BottomEdge;
    QWindow *handle = m_window->windowHandle();
    if (handle && handle->startSystemResize(edges))
        return;
    m_sizing = edges;
    m_grabbed = true;
    m_grabGlobal = QCursor::pos();
    m_grabGeometry = m_window->geometry();
    grabMouse();
}

void GradientTitleBar::endGrab()
{
    m_grabbed = false;
    m_moving = false;
    m_sizing = Qt::Edges();
    releaseMouse();
}

GradientTitleBar::~GradientTitleBar() = default;

void GradientTitleBar::detach()
{
    if (!m_window)
        return;
    if (m_grabbed)
        endGrab();
    if (m_windowMenu)
        m_windowMenu->close();
    m_window->removeEventFilter(this);
    const bool visible = m_window->isVisible();
    m_window->setWindowFlags(m_oldFlags);
    if (visible)
        m_window->show();
    m_window->setContentsMargins(m_oldMargins);
    m_window->setMouseTracking(m_oldTracking);
    if (m_cursorSet)
        m_window->unsetCursor();
    hide();
    m_window = nullptr;
}

CaptionMetrics GradientTitleBar::metrics() const
{
    CaptionMetrics m;
    if (!m_window)
        return m;
    m.windowWidth = m_window->width();
    m.fixedFrame = m_window->minimumSize() == m_window->maximumSize();
    m.frame = m.fixedFrame ? 3 : 4;
    m.captionHeight = qMax(19, QFontMetrics(captionFont()).height() + 6);
    m.buttonWidth = m.captionHeight - 1;
    m.hasIcon = !m_window->windowIcon().isNull();
    m.sysMenu = m_oldFlags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m.maximizeBox = m_oldFlags & Qt::WindowMaximizeButtonHint;
    m.minimizeBox = m_oldFlags & Qt::WindowMinimizeButtonHint;
    m.maximized = m_window->isMaximized();
    return m;
}

QString GradientTitleBar::caption() const
{
    if (!m_window)
        return QString();
    QString text = m_window->windowTitle().left(254);
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == QLatin1Char(' '))
        ++blanks;
    return text.mid(blanks);
}

bool GradientTitleBar::active() const
{
    return m_window && m_window->isActiveWindow();
}

void GradientTitleBar::place()
{
    if (!m_window)
        return;
    const CaptionMetrics m = metrics();
    setGeometry(0, 0, m_window->width(), m.frame + m.captionHeight);
    raise();
}

void GradientTitleBar::paintEvent(QPaintEvent *)
{
    if (!m_window)
        return;
    QPainter p(this);
    const CaptionLayout layout = currentLayout();
    for (const CaptionBand &band : layout.bands)
        p.fillRect(band.rect, band.colour);
    if (layout.icon.isValid())
        p.drawPixmap(layout.icon, m_window->windowIcon().pixmap(layout.icon.size()));
    p.setFont(captionFont());
    p.setPen(captionTextColour(active()));
    const QRect room = captionTextRoom(layout);
    const QString text = p.fontMetrics().elidedText(caption(), Qt::ElideRight, room.width());
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    for (const CaptionButtonPlace &button : layout.buttons) {
        const bool down = m_pressedButton == button.kind;
        qDrawWinButton(&p, button.rect, palette(), down, &palette().brush(QPalette::Button));
        const QIcon glyph = style()->standardIcon(glyphOf(button.kind), nullptr, this);
        const QRect inner =
            button.rect.adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0);
        glyph.paint(&p, inner, Qt::AlignCenter, button.enabled ? QIcon::Normal : QIcon::Disabled);
    }
}

void GradientTitleBar::paintBorder()
{
    QPainter p(m_window);
    qDrawWinPanel(&p, m_window->rect(), m_window->palette(), false);
}

std::optional<CaptionButtonPlace> GradientTitleBar::buttonAt(const QPoint &pos) const
{
    for (const CaptionButtonPlace &button : currentLayout().buttons) {
        if (button.rect.contains(pos))
            return button;
    }
    return std::nullopt;
}

Qt::Edges GradientTitleBar::bordersAt(const QPoint &pos) const
{
    Qt::Edges edges;
    const CaptionMetrics m = metrics();
    if (!m_window || m.fixedFrame || m.maximized)
        return edges;
    const QRect r = m_window->rect();
    if (pos.x() < m.frame)
        edges |= Qt::LeftEdge;
    if (pos.x() >= r.width() - m.frame)
        edges |= Qt::RightEdge;
    if (pos.y() < m.frame)
        edges |= Qt::TopEdge;
    if (pos.y() >= r.height() - m.frame)
        edges |= Qt::BottomEdge;
    return edges;
}

void GradientTitleBar::press(CaptionButton button)
{
    switch (button) {
    case CaptionButton::Close:
        m_window->close();
        break;
    case CaptionButton::Maximize:
        m_window->showMaximized();
        break;
    case CaptionButton::Restore:
        m_window->showNormal();
        break;
    case CaptionButton::Minimize:
        m_window->showMinimized();
        break;
    }
}

bool GradientTitleBar::windowHandlesBorder(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = m_window->mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const Qt::Edges edges = bordersAt(pos);
        if (mouse->button() != Qt::LeftButton || !edges)
            return false;
        QWindow *handle = m_window->windowHandle();
        if (!handle || !handle->startSystemResize(edges)) {
            m_sizing = edges;
            m_grabGlobal = mouse->globalPosition().toPoint();
            m_grabGeometry = m_window->geometry();
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (m_sizing) {
            const QPoint d = mouse->globalPosition().toPoint() - m_grabGlobal;
            QRect r = m_grabGeometry;
            if (m_sizing & Qt::LeftEdge)
                r.setLeft(qMin(r.left() + d.x(), r.right() - m_window->minimumWidth()));
            if (m_sizing & Qt::RightEdge)
                r.setRight(r.right() + d.x());
            if (m_sizing & Qt::TopEdge)
                r.setTop(qMin(r.top() + d.y(), r.bottom() - m_window->minimumHeight()));
            if (m_sizing & Qt::BottomEdge)
                r.setBottom(r.bottom() + d.y());
            m_window->setGeometry(r);
            return true;
        }
        // Only the cursor set here is taken back; a cursor of the window's own stays.
        const Qt::Edges edges = bordersAt(pos);
        if (edges) {
            m_window->setCursor(sizingCursor(edges));
            m_cursorSet = true;
        } else if (m_cursorSet) {
            m_window->unsetCursor();
            m_cursorSet = false;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (!m_sizing)
            return false;
        m_sizing = Qt::Edges();
        return true;
    default:
        return false;
    }
}

bool GradientTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        place();
        update();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
        update();
        break;
    case QEvent::Paint:
        paintBorder();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return windowHandlesBorder(event);
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GradientTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (m_grabbed) {
        endGrab();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return; // a right press on the caption opens nothing
    const QPoint pos = event->position().toPoint();
    if (const auto button = buttonAt(pos)) {
        if (button->enabled) {
            m_pressedButton = button->kind;
            update();
        }
        return;
    }
    if (bordersAt(pos)) {
        windowHandlesBorder(event);
        return;
    }
    if (currentLayout().icon.contains(pos)) {
        openWindowMenu();
        return;
    }
    if (m_window->isMaximized())
        return;
    QWindow *handle = m_window->windowHandle();
    if (!handle || !handle->startSystemMove()) {
        m_moving = true;
        m_grabGlobal = event->globalPosition().toPoint();
        m_grabGeometry = m_window->frameGeometry();
    }
}

void GradientTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_moving) {
        const QPoint d = event->globalPosition().toPoint() - m_grabGlobal;
        m_window->move(m_grabGeometry.topLeft() + d);
        return;
    }
    if (m_sizing) {
        windowHandlesBorder(event);
        return;
    }
    const Qt::Edges edges = bordersAt(event->position().toPoint());
    if (edges)
        setCursor(sizingCursor(edges));
    else
        unsetCursor();
}

void GradientTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_moving = false;
    if (m_sizing) {
        m_sizing = Qt::Edges();
        return;
    }
    const std::optional<CaptionButton> pressed = m_pressedButton;
    m_pressedButton.reset();
    update();
    const auto button = buttonAt(event->position().toPoint());
    if (pressed && button && button->kind == *pressed)
        press(*pressed);
}

void GradientTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || buttonAt(pos) || bordersAt(pos) ||
        currentLayout().icon.contains(pos) || !metrics().maximizeBox)
        return;
    press(m_window->isMaximized() ? CaptionButton::Restore : CaptionButton::Maximize);
}

} // namespace gradient
