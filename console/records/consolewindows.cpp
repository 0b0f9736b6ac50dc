#include "console/records/consolewindows.h"

namespace wardell {

namespace {
ConsoleWindows *g_windows = nullptr;
}

void ConsoleWindows::install(ConsoleWindows *windows)
{
    g_windows = windows;
}

ConsoleWindows *ConsoleWindows::installed()
{
    return g_windows;
}

} // namespace wardell
