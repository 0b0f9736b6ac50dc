#pragma once

#include "controls/gradient/gradient.h"
#include "controls/iconmenu/uctlpulldex.h"

#include <QPointer>

namespace controls {

// A window's gradient title bar and its icon menus in the suite colour; both
// come off at detach, at close and at the latest with this object.
class WindowPainters
{
public:
    WindowPainters() = default;
    ~WindowPainters() { detach(); }
    WindowPainters(const WindowPainters &) = delete;
    WindowPainters &operator=(const WindowPainters &) = delete;

    void attach(QWidget *window);
    void detach();
    // The icon menu made at attach; null before.
    pulldex::uctlPulldex *iconMenu() const { return m_iconMenu; }

private:
    gradient::Gradient m_gradient;
    QPointer<pulldex::uctlPulldex> m_iconMenu;
};

} // namespace controls
