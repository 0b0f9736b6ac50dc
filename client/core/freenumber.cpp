#include "client/core/freenumber.h"

#include "client/core/clienterrors.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"

namespace pendrel {

namespace {

constexpr int MaxDraws = 5;

} // namespace

qint32 nextFreeNumber(const QString &key, platform::db::Database &db,
                      const std::function<bool(qint32)> &taken)
{
    for (int draw = 1;; ++draw) {
        qint32 n = 0;
        try {
            n = platform::db::NextAutoNumber(key, db);
        } catch (const platform::db::DbError &e) {
            throw errors::make(errors::CounterFailed,
                               e.description() +
                                   QStringLiteral("\r\nTry this operation some time after"));
        }
        if (!taken(n))
            return n;
        if (draw == MaxDraws)
            throw errors::make(errors::CounterFailed,
                               QStringLiteral("The counter \"%1\" hands out numbers that are "
                                              "already in use (last %2)")
                                   .arg(key)
                                   .arg(n));
    }
}

qint32 nextMessageNumber(platform::db::Database &db)
{
    return nextFreeNumber(QStringLiteral("Messages"), db, [&db](qint32 n) {
        return db
            .queryFirst(QStringLiteral("SELECT nMsgId FROM tMessages WHERE nMsgId = ? "
                                       "UNION ALL SELECT nMsgId FROM tTempInbox WHERE nMsgId = ? "
                                       "UNION ALL SELECT nMsgId FROM tTempOutbox WHERE nMsgId = ?"),
                        {n, n, n})
            .has_value();
    });
}

} // namespace pendrel
