// The reports frame: the graphs the set-up read, as the reports folder set
// lists them and a click on one draws it.
#include "client/browser/core/foldersets.h"
#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/mainwindow/graphcontrol.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace browser {

mainwindow::GraphList frmBody::graphList() const
{
    if (!AppObj)
        return {};
    return AppObj->GraphsCollection.value<mainwindow::GraphList>();
}

QStringList frmBody::graphNames() const
{
    QStringList names;
    for (const mainwindow::GraphEntry &g : graphList())
        names << g.Name;
    return names;
}

// Nodes stand for graphs by their place in the tree: the root is none, node
// 2 the first graph.
void frmBody::plotGraph(QTreeWidgetItem *node)
{
    if (!node || !m_graph)
        return;
    int index = 0;
    for (QTreeWidgetItemIterator it(m_tvFolderList); *it; ++it) {
        ++index;
        if (*it == node)
            break;
    }
    const int position = browsercore::graphPosition(index);
    const mainwindow::GraphList graphs = graphList();
    if (position < 1 || position > graphs.size())
        return;
    m_graph->PlotChart(graphs.at(position - 1));
}

} // namespace browser
