#include "client/core/freenumber.h"

#include "client/core/clienterrors.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"

namespace pendrel {

namespace {

constexpr int MaxRetries = 10;

platform::ComError counterFailed(const QString &description, int retries)
{
    return errors::make(errors::CounterFailed,
                        description + QStringLiteral("\r\nAttempted %1.Try this operation some "
                                                     "time after")
                                          .arg(retries));
}

// Failures that waited already or cannot pass by trying again end at once.
bool worthRetrying(const platform::db::DbError &e)
{
    return e.kind() != platform::db::ErrorKind::Busy &&
           e.kind() != platform::db::ErrorKind::NotConnected;
}

qint32 draw(const QString &key, platform::db::Database &db, qint32 atLeast,
            const std::function<bool(qint32)> &taken)
{
    for (int retries = 0;; ++retries) {
        qint32 n = 0;
        try {
            n = platform::db::NextAutoNumber(key, db, atLeast);
        } catch (const platform::db::DbError &e) {
            if (retries == MaxRetries || !worthRetrying(e))
                throw counterFailed(e.description(), retries);
            continue;
        }
        if (!taken || !taken(n))
            return n;
        if (retries == MaxRetries)
            throw counterFailed(QStringLiteral("The counter \"%1\" hands out numbers that are "
                                               "already in use (last %2)")
                                    .arg(key)
                                    .arg(n),
                                retries);
    }
}

} // namespace

qint32 nextFreeNumber(const QString &key, platform::db::Database &db,
                      const std::function<bool(qint32)> &taken)
{
    return draw(key, db, 1, taken);
}

qint32 nextNumberFrom(const QString &key, platform::db::Database &db, qint32 atLeast)
{
    return draw(key, db, atLeast, {});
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
