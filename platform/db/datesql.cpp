#include "platform/db/datesql.h"

namespace platform::db {

QString minuteNumberSql(Dialect dialect, const QString &column)
{
    if (dialect == Dialect::Postgres)
        return QStringLiteral("CAST(FLOOR(EXTRACT(EPOCH FROM %1) / 60) AS BIGINT)").arg(column);
    // Stored text "yyyy-MM-dd HH:mm:ss": cut to the minute, the seconds are whole minutes.
    return QStringLiteral("(CAST(strftime('%s', substr(%1, 1, 16)) AS INTEGER) / 60)").arg(column);
}

qint64 minuteNumber(const QDateTime &when)
{
    constexpr qint64 JulianDayOf1970 = 2440588;
    return (when.date().toJulianDay() - JulianDayOf1970) * 1440 + when.time().hour() * 60 +
           when.time().minute();
}

} // namespace platform::db
