#include "platform/db/nextautonumber.h"

#include "platform/db/database.h"

#include <limits>

namespace platform::db {

namespace {

qint32 drawOnce(const QString &key, Database &db)
{
    for (;;) {
        const auto row = db.queryFirst(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = "
                                                      "nLastNumber + 1 WHERE sFieldName = ? "
                                                      "RETURNING nLastNumber"),
                                       {key});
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
                                                    "nLastNumber, sparam1) VALUES (?, 1, 0) "
                                                    "ON CONFLICT (sFieldName) DO NOTHING"),
                                     {key});
        if (added == 1) {
            db.noteCounterDraw(key, 1);
            return 1;
        }
    }
}

} // namespace

qint32 NextAutoNumber(const QString &key, Database &db)
{
    const QString k = key.trimmed();
    Database &counters = db.counterConnection();
    try {
        return drawOnce(k, counters);
    } catch (const DbError &e) {
        if (e.kind() != ErrorKind::Busy)
            throw;
    }
    return drawOnce(k, counters);
}

} // namespace platform::db
