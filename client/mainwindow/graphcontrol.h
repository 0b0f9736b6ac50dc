#pragma once

namespace mainwindow {

// The graph control of the browser window's reports pane, as the report band drives it.
class GraphControl
{
public:
    virtual ~GraphControl() = default;
    // 1 vertical bars, 2 horizontal bars, 3 pie, 4 points.
    virtual void GraphTypeChange(int GraphType) = 0;
    // 1 rectangle, 2 pyramid, 3 inverted pyramid, 4 cylinder, 5 ellipse, 6 arrow.
    virtual void GraphShapeChange(int GraphShape) = 0;
    virtual void Toggle3D() = 0;
    virtual void TollgeLegend() = 0;
    virtual void GraphSave() = 0;
    virtual void GraphPrint() = 0;
    virtual void Graph3DPercent(int Percent3D) = 0;
};

} // namespace mainwindow
