#pragma once

#include <functional>

// Threads the report engine starts that may outlive whoever started them (a
// read let go, a layout whose window closed): each ends by itself soon after it
// is told to stop, and those still running are joined before the program's
// statics go.
namespace reports::enginethreads {

void start(std::function<void()> work);
// Waits until every thread started so far has ended.
void joinAll();

} // namespace reports::enginethreads
