#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>

namespace platform::db {

// How an SQLite connection waits for a lock another program holds. SQLite's
// own wait sleeps longer the longer it has waited (up to a tenth of a second
// a try), so a program that has waited long loses every freed lock to one
// that has just started waiting, and can wait out its whole timeout while
// the others go on writing. Here every waiter tries again at the same short,
// jittered pace, so the lock goes round among them.
class SqliteBusyWait
{
public:
    explicit SqliteBusyWait(int timeoutMs) : m_timeoutMs(timeoutMs) {}
    SqliteBusyWait(const SqliteBusyWait &) = delete;
    SqliteBusyWait &operator=(const SqliteBusyWait &) = delete;

    // Takes over the waiting of the open connection `db`; this object must
    // outlive it. False when `db` is not an SQLite connection.
    bool install(const QSqlDatabase &db);

private:
    static int wait(void *self, int tries);

    int m_timeoutMs;
    QElapsedTimer m_waiting;
};

} // namespace platform::db
