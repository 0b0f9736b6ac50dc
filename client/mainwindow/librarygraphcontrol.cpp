#include "client/mainwindow/librarygraphcontrol.h"

#include "reports/graphs/graphicalreports.h"

namespace mainwindow {

LibraryGraphControl::LibraryGraphControl(QWidget *parent)
    : m_graph(new plotwise::GraphicalReports(parent))
{
}

// The widget stays with the pane that holds it.
LibraryGraphControl::~LibraryGraphControl() = default;

QWidget *LibraryGraphControl::widget()
{
    return m_graph;
}

void LibraryGraphControl::Connect(std::shared_ptr<platform::db::Database> conConnectionObject)
{
    if (m_graph)
        m_graph->Connect(std::move(conConnectionObject));
}

void LibraryGraphControl::setUserID(qint32 UserID)
{
    if (m_graph)
        m_graph->setUserID(UserID);
}

qint32 LibraryGraphControl::UserID() const
{
    return m_graph ? qint32(m_graph->UserID()) : 0;
}

void LibraryGraphControl::Refresh()
{
    if (m_graph)
        m_graph->Refresh();
}

pendrel::GraphList LibraryGraphControl::Graphs()
{
    pendrel::GraphList list;
    if (!m_graph)
        return list;
    const plotwise::GraphCollection &graphs = m_graph->Graphs();
    for (int i = 1; i <= graphs.Count(); ++i)
        list.append({qint32(graphs.Item(i).GraphId), graphs.Item(i).Name});
    return list;
}

void LibraryGraphControl::PlotChart(const pendrel::GraphEntry &Graph)
{
    if (!m_graph)
        return;
    plotwise::GraphClass g;
    g.GraphId = Graph.GraphId;
    g.Name = Graph.Name;
    m_graph->PlotChart(g);
}

void LibraryGraphControl::Disconnect()
{
    if (m_graph)
        m_graph->Disconnect();
}

void LibraryGraphControl::GraphTypeChange(int GraphType)
{
    if (m_graph)
        m_graph->GraphTypeChange(GraphType);
}

void LibraryGraphControl::GraphShapeChange(int GraphShape)
{
    if (m_graph)
        m_graph->GraphShapeChange(GraphShape);
}

void LibraryGraphControl::Toggle3D()
{
    if (m_graph)
        m_graph->Toggle3D();
}

void LibraryGraphControl::TollgeLegend()
{
    if (m_graph)
        m_graph->TollgeLegend();
}

void LibraryGraphControl::GraphSave()
{
    if (m_graph)
        m_graph->GraphSave();
}

void LibraryGraphControl::GraphPrint()
{
    if (m_graph)
        m_graph->GraphPrint();
}

void LibraryGraphControl::Graph3DPercent(int Percent3D)
{
    if (m_graph)
        m_graph->Graph3DPercent(Percent3D);
}

} // namespace mainwindow
