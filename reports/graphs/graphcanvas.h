#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>

class QAbstractBarSeries;

namespace plotwise {

// One entry of the legend: a point's label and the colour it is drawn in.
struct LegendEntry
{
    QString label;
    QColor colour;
};

// What the canvas draws itself over Qt Charts: the title, the legend in rows
// that wrap so that no label is cut, and the bars when their shape or the 3D
// depth is one Qt Charts cannot draw.
struct CanvasLook
{
    QString title;
    QList<LegendEntry> legend;
    bool legendVisible = true;
    // The bar series on show, if any; the canvas draws its bars when
    // `drawBars`, else Qt Charts draws them as flat rectangles.
    QAbstractBarSeries *bars = nullptr;
    bool drawBars = false;
    bool horizontal = false;
    QList<QColor> barColours;
    int shape = 1;
    bool view3D = false;
    long depth = 15;
};

// The chart view of the graph control.
class GraphCanvas : public QChartView
{
    Q_OBJECT

public:
    explicit GraphCanvas(QWidget *parent = nullptr);

    // Shows the chart (the canvas deletes the one before) with what is drawn over it.
    void setLook(QChart *chart, CanvasLook look);
    const CanvasLook &look() const { return m_look; }

    // The band over the plot that the title and the legend take at a width.
    int headerHeight(int width) const;
    // Where bar `index` stands in the view, from the chart's value-to-position
    // mapping; empty when no bars are on show.
    QRectF barRect(int index) const;
    // The 3D depth of the bars in pixels, along the screen's up-and-right diagonal.
    QPointF depthOffset(const QRectF &bar) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    struct LegendRow
    {
        QList<int> entries;
        qreal width = 0;
    };

public:
    // The rows the legend takes at a width; 0 when it is off.
    int legendRowCount(int width) const { return int(legendRows(width).size()); }

private:
    QList<LegendRow> legendRows(int width) const;
    void placePlot();
    void drawHeader(QPainter &painter) const;
    void drawBars(QPainter &painter) const;

    CanvasLook m_look;
};

} // namespace plotwise
