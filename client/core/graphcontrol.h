#pragma once

#include "platform/components/pluggable.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>

class QWidget;

namespace platform::db {
class Database;
}

namespace pendrel {

// One graph the control offers, as the reports folder set lists it.
struct GraphEntry
{
    qint32 GraphId = 0;
    QString Name;

    bool operator==(const GraphEntry &) const = default;
};
// The graphs in the control's order; `Application::GraphsCollection` holds one.
using GraphList = QList<GraphEntry>;

// The graph control of the browser window's reports pane, as the browser
// window and the report band drive it. The browser window makes it with
// create() and places widget() in its reports pane. Members that fail show
// their own message and return.
class GraphControl
    : public platform::Pluggable<GraphControl, std::unique_ptr<GraphControl>(QWidget *)>
{
public:
    virtual ~GraphControl() = default;
    // The control itself, a child of the parent it was made with.
    virtual QWidget *widget() = 0;
    virtual void Connect(std::shared_ptr<platform::db::Database> conConnectionObject) = 0;
    // The user whose own graphs (1 and 2) are drawn.
    virtual void setUserID(qint32 UserID) = 0;
    virtual qint32 UserID() const = 0;
    // Reads the graph list again; Graphs() returns it.
    virtual void Refresh() = 0;
    virtual GraphList Graphs() = 0;
    // Draws the graph of that id; an id the control does not know draws nothing.
    virtual void PlotChart(const GraphEntry &Graph) = 0;
    virtual void Disconnect() = 0;
    // 1 vertical bars, 2 horizontal bars, 3 pie, 4 points.
    virtual void GraphTypeChange(int GraphType) = 0;
    // 1 rectangle, 2 pyramid, 3 inverted pyramid, 4 cylinder, 5 ellipse, 6 arrow.
    virtual void GraphShapeChange(int GraphShape) = 0;
    virtual void Toggle3D() = 0;
    virtual void TollgeLegend() = 0;
    virtual void GraphSave() = 0;
    virtual void GraphPrint() = 0;
    virtual void Graph3DPercent(int Percent3D) = 0;

    // Null when the client has no graph control.
    static std::unique_ptr<GraphControl> create(QWidget *parent) { return make(parent); }
};

} // namespace pendrel

Q_DECLARE_METATYPE(pendrel::GraphList)
