#include "platform/db/nextautonumber.h"

#include "platform/db/database.h"

#include <limits>

namespace platform::db {

namespace {

std::optional<Row> advance(const QString &key, Database &db, qint32 atLeast)
{
    if (atLeast <= 1)
        return db.queryFirst(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = "
                                            "nLastNumber + 1 WHERE sFieldName = ? "
                                            "RETURNING nLastNumber"),
                             {key});
    return db.queryFirst(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = CASE WHEN "
                                        "nLastNumber + 1 < ? THEN ? ELSE nLastNumber + 1 END "
                                        "WHERE sFieldName = ? RETURNING nLastNumber"),
                         {atLeast, atLeast, key});
}

qint32 drawOnce(const QString &key, Database &db, qint32 atLeast)
{
    const qint32 first = qMax(atLeast, 1);
    for (;;) {
        const auto row = advance(key, db, atLeast);
        if (row) {
            if (row->isNull(QStringLiteral("nLastNumber")))
                throw DbError(ErrorKind::Other,
                              QStringLiteral("The counter \"%1\" holds no number").arg(key));
            const qint64 n = row->toInt64(QStringLiteral("nLastNumber"));
            if (n > std::numeric_limits<qint32>::max())
                throw DbError(ErrorKind::Other,
                              QStringLiteral("The counter \"%1\" is exhausted").arg(key));
            db.noteCounterDraw(key, n);
            return qint32(n);
        }
        // No row yet; if another program creates it first, the update above wins next time.
        const int added = db.execute(QStringLiteral("INSERT INTO tAutonumbers (sFieldName, "
                                                    "nLastNumber, sparam1) VALUES (?, ?, 0) "
                                                    "ON CONFLICT (sFieldName) DO NOTHING"),
                                     {key, first});
        if (added == 1) {
            db.noteCounterDraw(key, first);
            return first;
        }
    }
}

} // namespace

qint32 NextAutoNumber(const QString &key, Database &db)
{
    return NextAutoNumber(key, db, 1);
}

qint32 NextAutoNumber(const QString &key, Database &db, qint32 atLeast)
{
    const QString k = key.trimmed();
    Database &counters = db.counterConnection();
    try {
        return drawOnce(k, counters, atLeast);
    } catch (const DbError &e) {
        if (e.kind() != ErrorKind::Busy)
            throw;
    }
    return drawOnce(k, counters, atLeast);
}

} // namespace platform::db
