#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform::style {

// The title bar and edges a desktop draws around a window, before it has drawn them.
inline constexpr QMargins DesktopFrame{4, 28, 4, 4};

// Where a window asking for `wanted` (its inside, without the desktop's frame) lies
// whole on `available`: in place when it fits there, else moved in, and shrunk to the
// room there is when it is larger.
QRect wholeOn(const QRect &wanted, const QRect &available, const QMargins &frame = DesktopFrame);

// Before a window is shown: in the middle of the screen it opens on, whole on it.
void openWholeOnScreen(QWidget *window);

} // namespace platform::style
