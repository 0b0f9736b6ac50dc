#pragma once

#include <QIcon>
#include <QImage>

namespace servershell {

// The mail server's pictures, by their numbers: icons 101 running, 102
// stopped, 103 and 104 busy; bitmaps 101 on "Start", 102 on "Stop", 103 on
// "Receive All", 104 on "Send All".
QIcon serverIcon(int id);
QImage serverBitmap(int id);

} // namespace servershell
