#include "client/core/threadremoval.h"

#include "platform/db/database.h"

namespace pendrel {

bool threadIsEmpty(platform::db::Database &db, qint32 threadId)
{
    return !db.queryFirst(QStringLiteral("SELECT nMsgId FROM tMessages WHERE nThreadId = ?"),
                          {threadId});
}

void removeEmptiedThread(platform::db::Database &db, qint32 threadId)
{
    db.execute(QStringLiteral("DELETE FROM tThread WHERE nThreadId = ?"), {threadId});
    db.execute(QStringLiteral("DELETE FROM tThreadCategories WHERE nThreadId = ?"), {threadId});
    db.execute(QStringLiteral("UPDATE tTempOutbox SET nReferenceMsgId = 0, nThreadId = 0 "
                              "WHERE nThreadId = ?"),
               {threadId});
}

} // namespace pendrel
