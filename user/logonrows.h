#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace user {

// The table of logged-on users, tuserlogcontrol: one row per log-on, each
// with a random session id so that a log-off removes its own row only. The
// row keeps only the id's hash; the id itself stays with whoever logged on.
// Each row names the process that wrote it, so that a row a client left when
// it ended without logging off (killed, crashed, power cut) is known.
class LogonRows
{
public:
    // Adds a row of this process, stamped with the current time; returns its session id.
    static QString add(platform::db::Database &db, const QString &loginName,
                       const QString &machineName, qint32 userId);
    static bool existsFor(platform::db::Database &db, const QString &loginName);
    // Rows removed: 0 when the row is already gone (the console forced a log-off).
    static int remove(platform::db::Database &db, const QString &sessionId);
    // Removes the rows of `loginName` that a process of `machineName`, this machine,
    // wrote and that no longer runs, each with a log line; rows of other machines,
    // of running processes and rows that name no process stay. Returns how many went.
    static int removeStale(platform::db::Database &db, const QString &loginName,
                           const QString &machineName);

    // This process as a row names it: its id and its start as the system counts it.
    struct Process
    {
        qint64 id = 0;
        QString start;
    };
    static Process thisProcess();
    // The process of that id as a row would name it; its start is empty when none runs.
    static Process processOf(qint64 id);
    // Whether the process still runs here: the id is in use by a process that
    // started when the row says; an id used again by a later process is not it.
    static bool runs(const Process &process);
};

} // namespace user
