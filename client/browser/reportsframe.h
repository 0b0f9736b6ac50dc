#pragma once

#include "client/core/graphcontrol.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace pendrel {
class Application;
}

namespace browser {

// The reports frame: the graph control it holds, the graphs the log-on set-up
// read, as the reports folder set lists them, and the drawing of a clicked one.
class ReportsFrame : public QWidget
{
public:
    explicit ReportsFrame(QWidget *parent = nullptr);
    ~ReportsFrame() override;

    void setApp(pendrel::Application *app) { m_app = app; }
    // Places the client's graph control in the frame; without one it stays empty.
    void createGraph();
    // Null while the client has no graph control.
    pendrel::GraphControl *graph() const { return m_graph.get(); }
    pendrel::GraphList graphList() const;
    QStringList graphNames() const;
    // Draws the graph that `node` of the reports set in `tree` stands for.
    void plotGraph(QTreeWidget *tree, QTreeWidgetItem *node);

private:
    pendrel::Application *m_app = nullptr;
    std::unique_ptr<pendrel::GraphControl> m_graph;
};

} // namespace browser
