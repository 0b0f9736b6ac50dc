#include "controls/flatbutton/flatbutton.h"

#include "controls/flatbutton/flatbuttonaccess.h"
#include "controls/flatbutton/mousecodes.h"
#include "controls/flatbutton/twipspixels.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace pressel {

namespace {

constexpr float Tw = platform::style::TwipsPerPixel;

// The frame's colours stand for the system colours of the classic raised look:
// window background (light edge), application workspace and inactive caption (dark edge).
QColor windowBackground(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

QColor darkEdge(const QWidget *w)
{
    return w->palette().color(QPalette::Dark);
}

} // namespace

FlatButton::FlatButton(QWidget *parent) : QWidget(parent)
{
    FlatButtonAccess::install();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frameTopLeft = windowBackground(this);
    m_frameBottomRight = darkEdge(this);
    m_width = twipsOf(width());
    m_height = twipsOf(height());
}

void FlatButton::SizeControls(float X)
{
    setWidth(X > float(m_minimumWidth) ? X : float(m_minimumWidth));
    emit Splited();
}

void FlatButton::setText(const QString &text)
{
    m_text = text;
    layout();
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void FlatButton::SetPicture(const QPixmap &vNewValue)
{
    m_picture = vNewValue;
    m_hasPicture = !vNewValue.isNull();
    if (!m_highlight)
        m_frameShown = false;
    layout();
}

void FlatButton::MouseDown()
{
    setFrameColours(palette().color(QPalette::Dark), Qt::white);
}

void FlatButton::MouseUp()
{
    setFrameColours(windowBackground(this), darkEdge(this));
}

void FlatButton::MouseMove(bool Check)
{
    if (!m_hovering) {
        m_frameShown = true;
        update();
        if (!m_highlight && !Check) {
            m_leaveCheck = true;
            // No leave event comes for a pointer that is not over the button.
            if (!underMouse())
                QMetaObject::invokeMethod(this, &FlatButton::checkLeave, Qt::QueuedConnection);
        }
    }
    m_hovering = true;
}

void FlatButton::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    update();
}

void FlatButton::setSplitter(bool on)
{
    m_splitter = on;
    update();
}

void FlatButton::setAlign(int mode)
{
    m_align = mode;
    layout();
}

void FlatButton::setHide(bool hidden)
{
    // Hiding a hidden button keeps the width saved first, and showing a button that
    // was never hidden keeps its width: neither may lose the button's width.
    if (hidden && !m_hidden) {
        m_savedWidth = int(std::lround(m_width));
        m_widthSaved = true;
        m_hidden = true;
        setWidth(0);
    } else if (!hidden && m_hidden) {
        m_hidden = false;
        if (m_widthSaved)
            setWidth(float(m_savedWidth));
    }
}

void FlatButton::setLeft(float twips)
{
    m_left = twips;
    placeWidget();
}

void FlatButton::setTop(float twips)
{
    m_top = twips;
    placeWidget();
}

void FlatButton::setWidth(float twips)
{
    m_width = twips;
    placeWidget();
}

void FlatButton::setHeight(float twips)
{
    m_height = twips;
    placeWidget();
}

QRectF FlatButton::gripRect() const
{
    return QRectF(m_gripLeft, 0, GripWidth, GripHeight);
}

QSize FlatButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, m_text);
    const QSize pic = m_hasPicture ? m_picture.deviceIndependentSize().toSize() : QSize();
    return QSize(pic.width() + text.width() + 12, qMax(pic.height(), text.height()) + 8);
}

void FlatButton::placeWidget()
{
    // Edges are rounded, not sizes, so that buttons laid side by side leave no gaps.
    const int x = pixelsOf(m_left);
    const int y = pixelsOf(m_top);
    const QRect r(x, y, qMax(0, pixelsOf(m_left + m_width) - x),
                  qMax(0, pixelsOf(m_top + m_height) - y));
    m_placing = true;
    setGeometry(r);
    m_placing = false;
    layout();
}

void FlatButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_placing) {
        // Someone else (a layout) sized the widget: its pixels become the twips.
        if (pixelsOf(m_left + m_width) - pixelsOf(m_left) != width())
            m_width = twipsOf(width());
        if (pixelsOf(m_top + m_height) - pixelsOf(m_top) != height())
            m_height = twipsOf(height());
        if (pixelsOf(m_left) != x())
            m_left = twipsOf(x());
        if (pixelsOf(m_top) != y())
            m_top = twipsOf(y());
        layout();
    }
}

void FlatButton::layout()
{
    const float W = m_width;
    const float H = m_height;
    m_gripLeft = W - GripWidth;
    const QSizeF pic = m_picture.isNull()
                           ? QSizeF(0, 0)
                           : platform::style::toTwips(m_picture.deviceIndependentSize());
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, m_text);
    const QSizeF cap(twipsOf(text.width()), twipsOf(text.height()));
    float picLeft = float(m_pictureRect.left());
    float picTop = float(m_pictureRect.top());
    float capLeft = float(m_captionRect.left());
    float capTop = float(m_captionRect.top());
    const float pw = float(pic.width());
    const float ph = float(pic.height());
    const float cw = float(cap.width());
    const float ch = float(cap.height());
    if (m_align == acAlignLeft || m_align == acAlignCenter) {
        picTop = (H - ph) / 2;
        capTop = (H - ch) / 2;
    }
    if (m_align == acAlignLeft) {
        picLeft = 10;
        capLeft = m_hasPicture ? picLeft + pw + 25 : 25;
    } else if (m_align == acAlignCenter) {
        picLeft = m_text.trimmed().isEmpty() ? (W - pw) / 2 : (W - pw - cw) / 2;
        capLeft = m_hasPicture ? picLeft + pw + 25 : (W - cw) / 2;
    }
    m_pictureRect = QRectF(picLeft, picTop, pw, ph);
    m_captionRect = QRectF(capLeft, capTop, cw, ch);
    update();
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_backColor.isValid() ? m_backColor : palette().color(QPalette::Window));
    if (!m_picture.isNull())
        p.drawPixmap(
            QPoint(pixelsOf(float(m_pictureRect.left())), pixelsOf(float(m_pictureRect.top()))),
            m_picture);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                         : platform::style::disabledTextColour());
    const QRect caption(pixelsOf(float(m_captionRect.left())), pixelsOf(float(m_captionRect.top())),
                        pixelsOf(float(m_captionRect.width())) + 1,
                        pixelsOf(float(m_captionRect.height())));
    p.drawText(caption, Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft, m_text);
    if (m_frameShown) {
        const int r = pixelsOf(m_width - Tw);
        const int b = pixelsOf(m_height - Tw);
        p.setPen(m_frameTopLeft);
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        p.setPen(m_frameBottomRight);
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
    }
    // The keyboard's place: a dotted line inside the frame, as on any push button.
    if (hasFocus() && width() > 8 && height() > 8) {
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

FlatButton::Element FlatButton::elementAt(const QPointF &at) const
{
    if (m_splitter && gripRect().contains(at))
        return Element::Grip;
    if (m_captionRect.contains(at))
        return Element::Caption;
    if (!m_picture.isNull() && m_pictureRect.contains(at))
        return Element::Picture;
    return Element::Surface;
}

QPointF FlatButton::relativeTo(Element element, const QPointF &at) const
{
    switch (element) {
    case Element::Grip:
        return at - gripRect().topLeft();
    case Element::Caption:
        return at - m_captionRect.topLeft();
    case Element::Picture:
        return at - m_pictureRect.topLeft();
    case Element::Surface:
        break;
    }
    return at;
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = platform::style::toTwips(event->position());
    const Element element = elementAt(at);
    const QPointF rel = relativeTo(element, at);
    const int button = buttonCode(event->button());
    const int shift = shiftCode(event->modifiers());
    if (element == Element::Grip) {
        m_dragging = true;
        emit SplitterMouseDown(button, shift, float(rel.x()), float(rel.y()));
        return;
    }
    m_pressedOnSurface = event->button() == Qt::LeftButton;
    emit MouseDown(button, shift, float(rel.x()), float(rel.y()));
    if (button == 1)
        MouseDown();
}

void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_doubleClickRelease) {
        m_doubleClickRelease = false;
        return;
    }
    const QPointF at = platform::style::toTwips(event->position());
    const int button = buttonCode(event->button());
    const int shift = shiftCode(event->modifiers());
    if (m_dragging) {
        const QPointF rel = at - gripRect().topLeft();
        SizeControls(m_dragWidth);
        m_dragging = false;
        emit SplitterMouseUp(button, shift, float(rel.x()), float(rel.y()));
        return;
    }
    const Element element = elementAt(at);
    if (element == Element::Grip)
        return;
    const QPointF rel = relativeTo(element, at);
    emit MouseUp(button, shift, float(rel.x()), float(rel.y()));
    MouseUp();
    const bool clicked =
        m_pressedOnSurface && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressedOnSurface = false;
    if (clicked)
        emit Click();
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = platform::style::toTwips(event->position());
    const int button = buttonCode(event->buttons());
    const int shift = shiftCode(event->modifiers());
    const Element element = m_dragging ? Element::Grip : elementAt(at);
    setCursor(element == Element::Grip ? Qt::SizeHorCursor : Qt::ArrowCursor);
    const QPointF rel = relativeTo(element, at);
    if (element == Element::Grip) {
        if (m_dragging)
            m_dragWidth = m_gripLeft + float(rel.x());
        if (m_dragWidth > float(m_minimumWidth))
            emit SplitterMouseMove(button, shift, float(rel.x()), float(rel.y()));
        return;
    }
    emit MouseMove(button, shift, float(rel.x()), float(rel.y()));
    MouseMove(false);
}

void FlatButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF at = platform::style::toTwips(event->position());
    if (elementAt(at) == Element::Grip) {
        emit SplitterDblClick();
        return;
    }
    // The first press and release of the double-click were the click; a header
    // would otherwise sort twice and a Close button act twice.
    m_doubleClickRelease = true;
}

void FlatButton::keyReleaseEvent(QKeyEvent *event)
{
    // Key codes of letters are those of the capitals, so only a capital in the caption
    // answers a letter key.
    const int key = event->key();
    if (key > 0 && key < 0x10000 && m_text.contains(QChar(key), Qt::CaseSensitive)) {
        emit Click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    // The frame comes as with the first pointer move; a disabled button gets none.
    if (isEnabled())
        MouseMove(false);
    QWidget::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent *event)
{
    checkLeave();
    QWidget::leaveEvent(event);
}

void FlatButton::checkLeave()
{
    if (!m_leaveCheck || underMouse())
        return;
    m_frameShown = false;
    m_hovering = false;
    m_leaveCheck = false;
    update();
}

void FlatButton::setFrameColours(const QColor &topLeft, const QColor &bottomRight)
{
    m_frameTopLeft = topLeft;
    m_frameBottomRight = bottomRight;
    update();
}

} // namespace pressel
