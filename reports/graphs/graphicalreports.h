#pragma once

#include "reports/graphs/frmprint.h"
#include "reports/graphs/graphclass.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>

namespace platform::db {
class ConnectionWorker;
class Database;
} // namespace platform::db

namespace plotwise {

class GraphCanvas;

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
    void Toggle3D();
    void TollgeLegend();
    void GraphSave();
    // The print form over the chart, modal.
    void GraphPrint();
    // The printers the print form offers: the installed ones unless set.
    void setPrinters(std::optional<ChartPrinters> printers) { m_printers = std::move(printers); }
    // 0 to 100; another value is refused with a message.
    void Graph3DPercent(long Percent3D);

    // What is drawn, for the tests and the print form.
    GraphCanvas *GraphChart() const { return m_view; }
    int seriesKind() const { return m_kind; }
    int barShape() const { return m_shape; }
    bool view3D() const { return m_3d; }
    long depth3D() const { return m_depth; }
    QStringList pointLabels() const;
    QList<double> pointValues() const;
    QList<QColor> pointColours() const;
    QString title() const;
    // Whether a graph's counts are being read, to be drawn when they come.
    bool counting() const { return m_counting; }
    // Whether the worker still reads, for counts already dropped too.
    bool countsPending() const;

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
    // A new chart asked for: counts still being read are not drawn.
    void startTurn();
    void drawUsers(quint64 turn, bool followUps, const QList<Point> &points);
    void countFailed(quint64 turn, const QString &text);

    std::shared_ptr<platform::db::Database> m_db;
    GraphCollection m_graphs;
    long m_userId = 0;
    GraphCanvas *m_view;
    QString m_title, m_leftTitle, m_bottomTitle;
    QList<Point> m_points;
    int m_kind = kqxVertical;
    int m_shape = kqxRectangle;
    // As the report band starts: 3D at a depth of 15.
    bool m_3d = true;
    long m_depth = 15;
    bool m_legend = true;
    std::optional<ChartPrinters> m_printers;
    // Every owner's counts read over a connection of its own, off the window's turn.
    std::unique_ptr<platform::db::ConnectionWorker> m_worker;
    quint64 m_turn = 0;
    bool m_counting = false;
};

} // namespace plotwise
