#pragma once

#include <functional>

class QObject;

namespace platform {

// Long work on this thread's event loop, one slice of it a turn of the loop. Every
// piece of work queued here runs a slice in its turn and then waits for the others and
// for the events that came meanwhile: a list that reads its rows, the list view that
// shows them and the list let go before each taking a turn of their own would
// otherwise run one slice each in every turn, and hold the loop for all of them at
// once. A slice is a few milliseconds of work.
class TurnSlices
{
public:
    using Slice = std::function<bool()>;

    // Runs `slice` in a later turn, and again in later ones while it returns true;
    // dropped once `context` (when given) is gone. The next slice is queued after this
    // one has run, so what a slice posts is handled before the next slice.
    static void queue(Slice slice);
    static void queue(QObject *context, Slice slice);
};

} // namespace platform
