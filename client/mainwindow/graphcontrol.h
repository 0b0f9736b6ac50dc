#pragma once

#include "platform/components/pluggable.h"

#include <memory>

class QWidget;

namespace mainwindow {

// The graph control of the browser window's reports pane, as the report band
// drives it. The browser window makes it with create() and places widget() in
// its reports pane.
class GraphControl
    : public platform::Pluggable<GraphControl, std::unique_ptr<GraphControl>(QWidget *)>
{
public:
    virtual ~GraphControl() = default;
    // The control itself, a child of the parent it was made with.
    virtual QWidget *widget() = 0;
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

} // namespace mainwindow
