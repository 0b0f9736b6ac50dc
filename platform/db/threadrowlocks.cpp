#include "platform/db/threadrowlocks.h"

#include "platform/db/database.h"
#include "platform/db/datesql.h"
#include "platform/db/rowbatch.h"

#include <algorithm>

namespace platform::db {

void holdThreadRows(Database &db, QList<qint32> threadIds)
{
    const QString lock = rowLockSql(db.dialect());
    if (lock.isEmpty())
        return;
    threadIds.removeIf([](qint32 id) { return id <= 0; });
    std::sort(threadIds.begin(), threadIds.end());
    threadIds.erase(std::unique(threadIds.begin(), threadIds.end()), threadIds.end());
    // Chunks of ascending numbers in ascending order: one order across them too.
    RowBatch::selectIn(db,
                       QStringLiteral("SELECT nThreadId FROM tThread WHERE nThreadId IN (%1) "
                                      "ORDER BY nThreadId") +
                           lock,
                       QVariantList(threadIds.cbegin(), threadIds.cend()));
}

} // namespace platform::db
