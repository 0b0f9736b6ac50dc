#include "platform/style/flatstyle.h"

#include "platform/style/colours.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform::style {

namespace {

bool isHot(const QStyleOption *option)
{
    return (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
}

bool isMenu(const QWidget *widget)
{
    return qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget);
}

// Fusion's disabled text is nearly white and etched with white: on the suite
// colour it can hardly be read.
QPalette withReadableDisabledText(QPalette palette)
{
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledTextColour());
    return palette;
}

} // namespace

FlatStyle::FlatStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor FlatStyle::frameColour()
{
    return QColor(suiteColour().darker(150).rgb());
}

QColor FlatStyle::hotColour()
{
    return QColor(0x31, 0x6A, 0xC5);
}

void FlatStyle::drawFrame(QPainter *painter, const QRect &rect, bool hot)
{
    painter->save();
    painter->setPen(hot ? hotColour() : frameColour());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QPalette FlatStyle::standardPalette() const
{
    QPalette palette = baseStyle()->standardPalette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, suiteColour());
    palette.setColor(QPalette::Disabled, QPalette::Window, suiteColour());
    palette.setColor(QPalette::Disabled, QPalette::Button, suiteColour());
    return palette;
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: {
        const bool down = option->state & (State_Sunken | State_On);
        painter->fillRect(option->rect, down ? option->palette.button().color().darker(115)
                                             : option->palette.button().color());
        const bool framed = isHot(option) || (option->state & State_HasFocus) || down;
        drawFrame(painter, option->rect, framed);
        return;
    }
    case PE_FrameLineEdit:
        drawFrame(painter, option->rect, (option->state & State_HasFocus) || isHot(option));
        return;
    case PE_PanelButtonTool:
        // Fusion sinks a checked button and rings it in the highlight colour; disabled,
        // its caption could no longer be read on that: it stays flat, with a plain frame.
        if (!(option->state & State_Enabled) && (option->state & State_On)) {
            painter->fillRect(option->rect, option->palette.button().color());
            drawFrame(painter, option->rect, false);
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            painter->fillRect(option->rect.adjusted(frame->lineWidth, frame->lineWidth,
                                                    -frame->lineWidth, -frame->lineWidth),
                              option->palette.base());
            if (frame->lineWidth > 0)
                drawPrimitive(PE_FrameLineEdit, option, painter, widget);
            return;
        }
        break;
    case PE_FrameTabWidget:
        drawFrame(painter, option->rect, false);
        return;
    case PE_PanelMenu:
    case PE_PanelMenuBar:
    case PE_PanelToolBar:
    case PE_PanelStatusBar:
        painter->fillRect(option->rect, suiteColour());
        return;
    case PE_FrameMenu:
        drawFrame(painter, option->rect, false);
        return;
    case PE_FrameStatusBarItem:
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
    case CE_ToolBar:
        painter->fillRect(option->rect, suiteColour());
        return;
    case CE_MenuBarItem:
    case CE_MenuItem:
        // Fusion fills the item with its own shade first; the suite colour
        // goes underneath and the item's own drawing (text, selection) on top.
        if (!(option->state & State_Selected))
            painter->fillRect(option->rect, suiteColour());
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && !(item->state & State_Enabled)) {
            QStyleOptionMenuItem readable(*item);
            readable.palette = withReadableDisabledText(item->palette);
            QProxyStyle::drawControl(element, &readable, painter, widget);
            return;
        }
        break;
    case CE_ToolButtonLabel:
        if (!(option->state & State_Enabled)) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
                QStyleOptionToolButton readable(*button);
                readable.palette = withReadableDisabledText(button->palette);
                QProxyStyle::drawControl(element, &readable, painter, widget);
                return;
            }
        }
        break;
    case CE_TabBarTabShape:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            const bool selected = tab->state & State_Selected;
            QRect r = tab->rect;
            if (!selected)
                r.adjust(0, 2, 0, 0);
            painter->fillRect(r, selected ? suiteColour().lighter(108) : suiteColour());
            drawFrame(painter, r, isHot(option));
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    if (hint == SH_EtchDisabledText && isMenu(widget))
        return 0;
    // Password boxes show a star for every character, as the suite always had.
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            painter->fillRect(combo->rect,
                              combo->editable ? combo->palette.base() : combo->palette.button());
            const bool hot = isHot(option) || (option->state & State_HasFocus);
            drawFrame(painter, combo->rect, hot);
            QStyleOption arrow(*combo);
            arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            painter->save();
            painter->setPen(hot ? hotColour() : frameColour());
            painter->drawLine(arrow.rect.topLeft(), arrow.rect.bottomLeft());
            painter->restore();
            arrow.rect.adjust(3, 3, -3, -3);
            drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace platform::style
