#pragma once

#include <memory>

namespace platform {

// Lets go of large structures on a thread of its own, for the thread that held them to
// go on at once. For what another thread made: its blocks go back to that thread's
// allocator, and freeing them on the window's thread while their maker makes more would
// have the two take turns at one lock for every block (94 ms a block of a list's rows).
class Disposal
{
public:
    // `what`'s last reference is dropped there, in the order handed over. It must not
    // hold what belongs to a thread (a QObject, a connection).
    static void later(std::shared_ptr<void> what);
};

} // namespace platform
