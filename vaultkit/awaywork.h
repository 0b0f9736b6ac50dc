#pragma once

#include <functional>

namespace vaultkit {

// Runs long work on a thread of its own while the windows keep painting; the
// user's input waits until it is done. An exception of the work is rethrown
// here. The work opens its own connections (a connection belongs to its thread).
void runAwayFromWindows(const std::function<void()> &work);

} // namespace vaultkit
