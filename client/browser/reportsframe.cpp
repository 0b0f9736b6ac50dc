#include "client/browser/reportsframe.h"

#include "client/browser/decisions/foldersets.h"
#include "client/core/application.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace browser {

namespace {

namespace style = platform::style;

int px(int twips)
{
    return style::toPixels(twips);
}

} // namespace

ReportsFrame::ReportsFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraReports"));
    style::setBackground(this, style::suiteColour());
}

// The control goes before its widget, which the frame deletes as its child.
ReportsFrame::~ReportsFrame() = default;

void ReportsFrame::createGraph()
{
    m_graph = pendrel::GraphControl::create(this);
    if (m_graph && m_graph->widget()) {
        auto *graphLayout = new QVBoxLayout(this);
        graphLayout->setContentsMargins(px(10), px(150), px(40), px(50));
        graphLayout->addWidget(m_graph->widget());
    }
}

pendrel::GraphList ReportsFrame::graphList() const
{
    if (!m_app)
        return {};
    return m_app->GraphsCollection.value<pendrel::GraphList>();
}

QStringList ReportsFrame::graphNames() const
{
    QStringList names;
    for (const pendrel::GraphEntry &g : graphList())
        names << g.Name;
    return names;
}

// Nodes stand for graphs by their place in the tree: the root is none, node
// 2 the first graph.
void ReportsFrame::plotGraph(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (!node || !m_graph)
        return;
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        ++index;
        if (*it == node)
            break;
    }
    const int position = browserdecisions::graphPosition(index);
    const pendrel::GraphList graphs = graphList();
    if (position < 1 || position > graphs.size())
        return;
    m_graph->PlotChart(graphs.at(position - 1));
}

} // namespace browser
