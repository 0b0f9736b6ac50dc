#pragma once

#include <QIcon>
#include <QImage>

namespace wardell {

// The console's pictures by their numbers, each 16 by 16: 101 the connect
// tools while connected, 102 while disconnected, 103 New, 104 Remove, 107
// Refresh, 108 Help, 109 Exit, 110 User Monitor, 111 User Manager, 112
// Account, 113 Properties, 114 Console. Another number gives a null image.
QImage consoleBitmap(int id);
// Icon 101, the main window's.
QIcon consoleIcon();

} // namespace wardell
