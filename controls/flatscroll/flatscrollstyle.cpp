#include "controls/flatscroll/flatscrollstyle.h"

#include "platform/style/colours.h"
#include "platform/style/flatstyle.h"
#include "platform/style/suitelook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

namespace controls {

namespace {

FlatScrollStyle *instance()
{
    // Owned by the application, so it goes before the style machinery does.
    static QPointer<FlatScrollStyle> style;
    if (!style) {
        style = new FlatScrollStyle;
        style->setParent(qApp);
    }
    return style;
}

void flatBox(QPainter *painter, const QRect &rect, bool hot)
{
    painter->fillRect(rect, platform::style::paneColour());
    platform::style::FlatStyle::drawFrame(painter, rect, hot);
}

} // namespace

FlatScrollStyle::FlatScrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor FlatScrollStyle::grooveColour()
{
    return platform::style::tintColour();
}

void FlatScrollStyle::apply(QAbstractScrollArea *area)
{
    area->verticalScrollBar()->setStyle(instance());
    area->horizontalScrollBar()->setStyle(instance());
    auto *corner = new QWidget;
    platform::style::setBackground(corner, grooveColour());
    area->setCornerWidget(corner);
}

void FlatScrollStyle::apply(QScrollBar *bar)
{
    bar->setStyle(instance());
}

void FlatScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->fillRect(bar->rect, grooveColour());
    const bool vertical = bar->orientation == Qt::Vertical;
    const auto hot = [bar](SubControl part) {
        return (bar->activeSubControls & part) && (bar->state & (State_MouseOver | State_Sunken)) &&
               (bar->state & State_Enabled);
    };
    const struct
    {
        SubControl part;
        PrimitiveElement arrow;
    } buttons[] = {
        {SC_ScrollBarSubLine, vertical ? PE_IndicatorArrowUp : PE_IndicatorArrowLeft},
        {SC_ScrollBarAddLine, vertical ? PE_IndicatorArrowDown : PE_IndicatorArrowRight},
    };
    for (const auto &button : buttons) {
        const QRect r = subControlRect(CC_ScrollBar, bar, button.part, widget);
        if (r.isEmpty())
            continue;
        flatBox(painter, r, hot(button.part));
        QStyleOption arrow(*bar);
        arrow.rect = r.adjusted(3, 3, -3, -3);
        proxy()->drawPrimitive(button.arrow, &arrow, painter, widget);
    }
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (!thumb.isEmpty() && bar->maximum > bar->minimum)
        flatBox(painter, thumb, hot(SC_ScrollBarSlider));
    painter->restore();
}

} // namespace controls
