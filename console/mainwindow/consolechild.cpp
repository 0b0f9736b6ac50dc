#include "console/mainwindow/consolechild.h"

namespace wardell {

namespace {
ConsoleChildWindows *g_children = nullptr;
}

void ConsoleChildWindows::install(ConsoleChildWindows *windows)
{
    g_children = windows;
}

ConsoleChildWindows *ConsoleChildWindows::installed()
{
    return g_children;
}

} // namespace wardell
