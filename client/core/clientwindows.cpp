#include "client/core/clientwindows.h"

namespace pendrel {

namespace {
ClientWindows *g_windows = nullptr;
}

void ClientWindows::set(ClientWindows *windows)
{
    g_windows = windows;
}

ClientWindows *ClientWindows::current()
{
    return g_windows;
}

} // namespace pendrel
