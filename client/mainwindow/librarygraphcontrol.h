#pragma once

#include "client/core/graphcontrol.h"
#include "reports/graphs/graphicalreports.h"

#include <QPointer>

namespace mainwindow {

// The client's graph control: Plotwise's GraphicalReports, a child of the
// reports pane that made it (the pane owns the widget).
class LibraryGraphControl : public pendrel::GraphControl
{
public:
    explicit LibraryGraphControl(QWidget *parent);
    ~LibraryGraphControl() override;

    QWidget *widget() override;
    void Connect(std::shared_ptr<platform::db::Database> conConnectionObject) override;
    void setUserID(qint32 UserID) override;
    qint32 UserID() const override;
    void Refresh() override;
    pendrel::GraphList Graphs() override;
    void PlotChart(const pendrel::GraphEntry &Graph) override;
    void Disconnect() override;
    void GraphTypeChange(int GraphType) override;
    void GraphShapeChange(int GraphShape) override;
    void Toggle3D() override;
    void TollgeLegend() override;
    void GraphSave() override;
    void GraphPrint() override;
    void Graph3DPercent(int Percent3D) override;

    // Null once the pane has deleted it.
    plotwise::GraphicalReports *graph() const { return m_graph; }

private:
    QPointer<plotwise::GraphicalReports> m_graph;
};

} // namespace mainwindow
