#pragma once

#include "reports/graphs/graphclass.h"

#include <QColor>
#include <QWidget>
#include <memory>

class QChart;
class QChartView;

namespace platform::db {
class Database;
}

namespace plotwise {

// The graph control (`Plotwise.GraphicalReports`): four charts about the
// user's and every active user's threads, drawn on Qt Charts.
class GraphicalReports : public QWidget
{
    Q_OBJECT

public:
    explicit GraphicalReports(QWidget *parent = nullptr);
    ~GraphicalReports() override;

    void PlotChart(const GraphClass &Graph);
    void Connect(std::shared_ptr<platform::db::Database> conConnectionObject);
    GraphCollection &Graphs() { return m_graphs; }
    void Refresh();
    long UserID() const { return m_userId; }
    void setUserID(long id) { m_userId = id; }
    void Disconnect();
    void GraphTypeChange(int GraphType);
    void GraphShapeChange(int GraphShape);
    void Toggle3D() { m_3d = !m_3d; }
    void TollgeLegend();
    void GraphSave();
    void Graph3DPercent(long Percent3D) { m_depth = Percent3D; }

    // What is drawn, for the tests and the print form.
    QChartView *GraphChart() const { return m_view; }
    int seriesKind() const { return m_kind; }
    int barShape() const { return m_shape; }
    bool view3D() const { return m_3d; }
    long depth3D() const { return m_depth; }
    QStringList pointLabels() const;
    QList<double> pointValues() const;
    QList<QColor> pointColours() const;
    QString title() const;

private:
    struct Point
    {
        QString label;
        double value;
        QColor colour; // invalid: the chart's own colour for the point
    };
    void redraw();
    QString loginName();
    void plotUserStatus();
    void plotThreadStates();
    void plotUsers(bool followUps);
    void ShowGraphMessage(const QString &text, int icon);

    std::shared_ptr<platform::db::Database> m_db;
    GraphCollection m_graphs;
    long m_userId = 0;
    QChartView *m_view;
    QString m_title, m_leftTitle, m_bottomTitle;
    QList<Point> m_points;
    int m_kind = kqxVertical;
    int m_shape = kqxRectangle;
    bool m_3d = false;
    long m_depth = 15;
    bool m_legend = true;
};

} // namespace plotwise
