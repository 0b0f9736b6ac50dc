#pragma once

#include "platform/db/rowstream.h"

#include <QString>
#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::db {

// Threads that read lists, each with a connection of its own opened on it, so that the
// window that shows a list never waits for a page of it to come off the disk or the
// server. A reader reads one list at a time from a read snapshot, ahead of its cursor by
// at most RowStream::MaxQueued rows. Up to `Idle` readers are kept between lists with
// their connections (their page caches are the point); the rest end.
//
// At most `Target::maxReaders` readers (so connections) run at once. A list asked for
// while all of them are busy waits for the first to be free; meanwhile the lists being
// read are read to their ends without waiting for their cursors, so a list held open and
// not read any further never keeps the one after it waiting.
//
// Made and started on one thread. stop(), the connection's close, the last owner's
// destruction or the end of the program (its return from main or exit(), while the
// database library is still there) stops every reader and waits for it: a reader in the
// middle of a list ends at its next row or page, and a cursor still open is told so.
class ListReaders
{
public:
    static constexpr size_t Idle = 2;
    // Readers of one database connection at most, unless its owner says otherwise.
    static constexpr size_t DefaultMaxReaders = 2;
    // Rows of a PostgreSQL cursor's first page, and of the pages after it.
    static constexpr int FirstPageRows = 200;
    static constexpr int PageRows = 1000;

    struct Target
    {
        QString connectionText;
        QString password;
        int busyTimeoutMs = 30000;
        size_t maxReaders = DefaultMaxReaders; // at least 1
    };

    explicit ListReaders(Target target);
    ~ListReaders();
    ListReaders(const ListReaders &) = delete;
    ListReaders &operator=(const ListReaders &) = delete;

    // Starts reading `sql` on an idle reader or a new one. The stream tells when the
    // rows have begun (`started`, with their columns) or could not (`failure`). With a
    // distinct column, a row whose value there came before is left out, and the count
    // is of distinct values. The texts of the date columns that read as stored
    // date-times come as date-times (Row::readDateTexts).
    std::shared_ptr<RowStream> read(const QString &sql, const QVariantList &params,
                                    const QString &distinctColumn,
                                    const QStringList &dateColumns = {});
    // Ends every reader and waits for it; a list not read to its end fails, and one
    // asked for later fails at once. Safe to call again.
    void stop();
    bool stopped() const;
    // stop() for every set of readers in the program.
    static void stopAll();

private:
    struct Job
    {
        std::shared_ptr<RowStream> stream;
        QString sql;
        QVariantList params;
        QString distinct;
        QStringList dates;
    };
    struct Reader
    {
        std::thread thread;
        std::condition_variable wake;
        std::optional<Job> job; // guarded by m_mutex, as are the flags and `reading`
        std::shared_ptr<RowStream> reading;
        bool busy = false;
        bool quit = false;
        bool ended = false;
    };

    void run(Reader *self);
    void joinEnded();
    // Under m_mutex: the lists being read go to their ends, so their readers come free.
    void drainBusyLocked();

    const Target m_target;
    mutable std::mutex m_mutex;
    bool m_stopped = false;
    std::vector<std::unique_ptr<Reader>> m_readers;
    std::deque<Job> m_waiting; // lists asked for while every reader was busy
};

} // namespace platform::db
