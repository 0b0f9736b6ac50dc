#include "platform/db/sqlitebusywait.h"

#include "platform/db/sqlitehandle.h"

#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace platform::db {

bool SqliteBusyWait::install(const QSqlDatabase &db)
{
    sqlite3 *connection = sqliteHandle(db);
    return connection && sqlite3_busy_handler(connection, &SqliteBusyWait::wait, this) == SQLITE_OK;
}

int SqliteBusyWait::wait(void *self, int tries)
{
    auto *w = static_cast<SqliteBusyWait *>(self);
    if (tries == 0)
        w->m_waiting.start();
    if (w->m_waiting.elapsed() >= w->m_timeoutMs)
        return 0; // SQLite reports the lock
    // Short enough to catch the moment between two transactions of a busy
    // writer; the jitter keeps waiters from trying in step.
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    return 1;
}

} // namespace platform::db
