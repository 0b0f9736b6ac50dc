#include "reports/graphs/graphcanvas.h"

#include "platform/style/colours.h"
#include "reports/graphs/barshapes.h"
#include "reports/graphs/graphclass.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plotwise {

namespace {

constexpr qreal Padding = 4;
constexpr qreal MarkerSize = 10;
constexpr qreal MarkerGap = 4;
constexpr qreal EntryGap = 16;

QFont titleFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(15);
    return f;
}

QFont legendFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    return f;
}

QFont markFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

} // namespace

GraphCanvas::GraphCanvas(QWidget *parent) : QChartView(parent)
{
    chart()->legend()->setVisible(false);
    chart()->setBackgroundBrush(platform::style::suiteColour());
}

void GraphCanvas::setLook(QChart *chart, CanvasLook look)
{
    QChart *before = this->chart();
    setChart(chart);
    delete before;
    m_look = std::move(look);
    placePlot();
    viewport()->update();
}

QList<GraphCanvas::LegendRow> GraphCanvas::legendRows(int width) const
{
    QList<LegendRow> rows;
    if (!m_look.legendVisible || m_look.legend.isEmpty())
        return rows;
    const QFontMetricsF fm(legendFont());
    const qreal room = std::max<qreal>(1, width - 2 * Padding);
    LegendRow row;
    for (int i = 0; i < m_look.legend.size(); ++i) {
        const qreal entry =
            MarkerSize + MarkerGap + fm.horizontalAdvance(m_look.legend.at(i).label);
        const qreal needed = row.entries.isEmpty() ? entry : row.width + EntryGap + entry;
        if (!row.entries.isEmpty() && needed > room) {
            rows.append(row);
            row = LegendRow{};
            row.entries.append(i);
            row.width = entry;
        } else {
            row.entries.append(i);
            row.width = needed;
        }
    }
    rows.append(row);
    return rows;
}

int GraphCanvas::headerHeight(int width) const
{
    qreal h = Padding;
    if (!m_look.title.isEmpty())
        h += QFontMetricsF(titleFont()).height() + Padding;
    const QList<LegendRow> rows = legendRows(width);
    if (!rows.isEmpty())
        h += rows.size() * (QFontMetricsF(legendFont()).height() + 2) + Padding;
    return int(std::ceil(h));
}

void GraphCanvas::placePlot()
{
    const QMargins was = chart()->margins();
    const QMargins now(1, headerHeight(viewport()->width()), 1, 1);
    if (was != now)
        chart()->setMargins(now);
    // Laid out now, so that what is drawn, saved or printed next is the new chart.
    if (QGraphicsLayout *layout = chart()->layout())
        layout->activate();
}

void GraphCanvas::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    placePlot();
}

QRectF GraphCanvas::barRect(int index) const
{
    QAbstractBarSeries *series = m_look.bars;
    if (!series || index < 0 || index >= series->count() ||
        series->barSets().at(index)->count() < 1)
        return {};
    const int n = series->count();
    const qreal slot = series->barWidth() / n;
    const qreal from = -series->barWidth() / 2 + index * slot;
    const qreal value = series->barSets().at(index)->at(0);
    QChart *c = chart();
    const QPointF a = m_look.horizontal ? c->mapToPosition(QPointF(value, from), series)
                                        : c->mapToPosition(QPointF(from, value), series);
    const QPointF b = m_look.horizontal ? c->mapToPosition(QPointF(0, from + slot), series)
                                        : c->mapToPosition(QPointF(from + slot, 0), series);
    return QRectF(c->mapToScene(a), c->mapToScene(b)).normalized();
}

QPointF GraphCanvas::depthOffset(const QRectF &bar) const
{
    if (!m_look.view3D || m_look.depth <= 0)
        return {};
    const qreal across = m_look.horizontal ? bar.height() : bar.width();
    const qreal d = std::min<qreal>(60, std::round(across * qreal(m_look.depth) / 200));
    return {d, -d};
}

void GraphCanvas::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawBars(*painter);
    drawHeader(*painter);
    painter->restore();
}

void GraphCanvas::drawHeader(QPainter &painter) const
{
    const qreal width = sceneRect().width();
    qreal y = Padding;
    painter.setPen(Qt::black);
    if (!m_look.title.isEmpty()) {
        painter.setFont(titleFont());
        const qreal h = QFontMetricsF(titleFont()).height();
        painter.drawText(QRectF(0, y, width, h), Qt::AlignCenter, m_look.title);
        y += h + Padding;
    }
    const QFontMetricsF fm(legendFont());
    painter.setFont(legendFont());
    for (const LegendRow &row : legendRows(int(width))) {
        qreal x = (width - row.width) / 2;
        const qreal h = fm.height();
        for (int i : row.entries) {
            const LegendEntry &e = m_look.legend.at(i);
            const QRectF marker(x, y + (h - MarkerSize) / 2, MarkerSize, MarkerSize);
            painter.setPen(QPen(QColor(Qt::black), 1));
            painter.setBrush(e.colour);
            painter.drawRect(marker);
            x += MarkerSize + MarkerGap;
            const qreal textWidth = fm.horizontalAdvance(e.label);
            painter.drawText(QRectF(x, y, textWidth + 1, h), Qt::AlignLeft | Qt::AlignVCenter,
                             e.label);
            x += textWidth + EntryGap;
        }
        y += h + 2;
    }
}

void GraphCanvas::drawBars(QPainter &painter) const
{
    QAbstractBarSeries *series = m_look.bars;
    if (!series || !m_look.drawBars)
        return;
    for (int i = 0; i < series->count(); ++i) {
        const QRectF r = barRect(i);
        if (r.isEmpty() && r.width() <= 0 && r.height() <= 0)
            continue;
        const QColor colour = m_look.barColours.value(i, QColor(Qt::gray));
        const qreal across = m_look.horizontal ? r.height() : r.width();
        const qreal along = m_look.horizontal ? r.width() : r.height();
        // From the bar's own frame (x across, y from the base) to the view.
        const QTransform toView = m_look.horizontal ? QTransform(0, 1, 1, 0, r.left(), r.top())
                                                    : QTransform(1, 0, 0, -1, r.left(), r.bottom());
        const QPainterPath front = toView.map(barShapePath(m_look.shape, across, along));
        const QPointF depth = depthOffset(r);
        const int steps = int(std::ceil(std::abs(depth.x())));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.darker(140));
        for (int k = steps; k >= 1; --k)
            painter.drawPath(front.translated(depth * (qreal(k) / steps)));
        painter.setPen(QPen(colour.darker(170), 1));
        painter.setBrush(colour);
        painter.drawPath(front);
        if (m_look.shape == kqxCylinderShape && along > 0) {
            // The cylinder's open end.
            const qreal cap = std::min(across / 4, along / 2);
            const QRectF end = toView.mapRect(QRectF(0, along - 2 * cap, across, 2 * cap));
            painter.setBrush(colour.lighter(125));
            painter.drawEllipse(end);
        }
        // The value over the bar's end, clear of its depth.
        painter.setFont(markFont());
        painter.setPen(Qt::black);
        const QString mark = QString::number(series->barSets().at(i)->at(0));
        const QFontMetricsF fm(markFont());
        const qreal w = fm.horizontalAdvance(mark) + 2;
        const QRectF markRect =
            m_look.horizontal
                ? QRectF(r.right() + depth.x() + 3,
                         r.center().y() + depth.y() / 2 - fm.height() / 2, w, fm.height())
                : QRectF(r.center().x() + depth.x() / 2 - w / 2,
                         r.top() + depth.y() - fm.height() - 1, w, fm.height());
        painter.drawText(markRect, Qt::AlignCenter, mark);
    }
}

} // namespace plotwise
