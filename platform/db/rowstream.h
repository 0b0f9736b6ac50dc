#pragma once

#include "platform/db/row.h"
#include "platform/db/rowpacker.h"

#include <QSharedPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::db {

// The rows of one list on their way from the thread that reads them to the cursor that
// hands them out: batches in order, then the end or the failure, and the count when
// the cursor asked for it. Every member but `cursorWaiting` is guarded by `mutex`.
struct RowStream
{
    // Rows as they were read, or, once the cursor asked for them packed, the pieces the
    // reader packed them into.
    struct Batch
    {
        std::vector<Row> rows;
        std::vector<PackedPiece> pieces;
        size_t size = 0;
    };

    // Rows read ahead of the cursor before the reader waits for it to take some.
    static constexpr size_t MaxQueued = 8192;

    std::mutex mutex;
    std::condition_variable toReader; // room, a count asked, stop
    std::condition_variable toCursor; // rows, the end, a failure, the count

    // From the reader.
    bool started = false;
    QSharedPointer<const Columns> columns;
    std::deque<Batch> batches;
    size_t queued = 0; // rows in `batches`
    bool end = false;
    std::exception_ptr failure; // nothing comes after it
    std::optional<int> counted;
    std::exception_ptr countFailure;
    // Called once, on the reader's thread and under `mutex`, when rows, the end or a
    // failure come after the cursor found none; the cursor sets it again when it wants.
    std::function<void()> whenReady;

    // From the cursor.
    bool stop = false;
    bool countAsked = false;
    // The rows come packed from the next batch on; never taken back.
    bool packs = false;
    // From the readers: another list waits for this one's reader, which then reads to the
    // end without waiting for the cursor to take rows.
    bool drain = false;
    // The cursor waits for a row: the reader hands over what it has at once.
    std::atomic<bool> cursorWaiting{false};

    bool readyLocked() const { return !batches.empty() || end || failure; }
    // Wakes the cursor: whoever waits, and the call it left.
    void tellCursorLocked()
    {
        toCursor.notify_all();
        if (whenReady)
            std::exchange(whenReady, {})();
    }
};

} // namespace platform::db
