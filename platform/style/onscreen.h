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

// The frame the desktop draws around `window`: none for a window that draws its own.
QMargins frameOf(const QWidget *window);

// As a window is shown: no smaller than its contents ask, no larger than the screen it
// opens on, and whole on it. A window opened the first time without a place of its own
// is left to the desktop to place (a dialog goes over its owner); any other keeps its
// place, moved in as far as it must.
void openWholeOnScreen(QWidget *window);

// Every window the program shows from now on opens whole on its screen, and every
// window inside a main window's working area lies inside it. A program with windows
// calls it once at start, after creating its QApplication.
void keepWindowsOnScreen();

} // namespace platform::style
