#pragma once

namespace unattended {

// Call before the application object is made: without a display (a server,
// CI) the program runs on Qt's offscreen platform instead of failing to start.
void useOffscreenWithoutDisplay();

// True when windows shown by this process reach a person's desktop.
bool hasDesktop();

} // namespace unattended
