#pragma once

#include <QPointer>
#include <QWidget>

namespace gradient {

// The title-bar painter: a window sets hWnd to itself and SubClass to true when it
// loads, and SubClass to false when it unloads. While attached, the window paints its
// own gradient title bar. Attaching a window that already has one changes nothing;
// releasing this object leaves the window as it is.
class Gradient
{
public:
    // The window property that holds what the painter changed on a window.
    static const char *const OldMeProc;

    QWidget *hWnd() const { return m_window; }
    void sethWnd(QWidget *window) { m_window = window; }
    bool SubClass() const { return m_subClass; }
    void setSubClass(bool on);

private:
    QPointer<QWidget> m_window;
    bool m_subClass = false;
};

} // namespace gradient
