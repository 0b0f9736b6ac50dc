#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace mailflow {

// Keeps the sweep of ownerless folders from overlapping a staging, from the writing of its
// mails' files to the end of the transaction that stores their rows: of this process, of a
// second mail server on the same database, or of a killed one whose COMMIT is still pending on
// the database server. On PostgreSQL an advisory lock, shared by the stagers and exclusive for
// the sweep; the stager's belongs to its session, which a killed client's server process holds
// until its COMMIT has ended. On SQLite a lock on a file in the attachments folder, shared and
// exclusive alike (the file's programs share one machine).
class StagingHold
{
public:
    // Waits while a sweep holds its own.
    StagingHold(platform::db::Database &db, const QString &attachmentsRoot);
    ~StagingHold();
    StagingHold(const StagingHold &) = delete;
    StagingHold &operator=(const StagingHold &) = delete;

private:
    platform::db::Database *m_server = nullptr; // the PostgreSQL connection holding it
    int m_file = -1;
};

// The sweep's, without waiting: false while a staging holds its own. PostgreSQL's is held to
// the end of the caller's open transaction, SQLite's as long as this object.
class SweepHold
{
public:
    SweepHold() = default;
    ~SweepHold();
    SweepHold(const SweepHold &) = delete;
    SweepHold &operator=(const SweepHold &) = delete;

    bool tryTake(platform::db::Database &db, const QString &attachmentsRoot);

private:
    int m_file = -1;
};

} // namespace mailflow
