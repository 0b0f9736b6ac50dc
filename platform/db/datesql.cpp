#include "platform/db/datesql.h"

namespace platform::db {

QString minuteNumberSql(Dialect dialect, const QString &column)
{
    if (dialect == Dialect::Postgres)
        return QStringLiteral("CAST(FLOOR(EXTRACT(EPOCH FROM %1) / 60) AS BIGINT)").arg(column);
    // Stored text "yyyy-MM-dd HH:mm:ss", read straight to seconds (strftime would write a
    // text between). Seconds are counted from year 1, where they are never negative, so
    // the division cuts to the minute before that minute is counted from 1970 again.
    return QStringLiteral("((unixepoch(%1) + 62135596800) / 60 - 1035593280)").arg(column);
}

qint64 minuteNumber(const QDateTime &when)
{
    constexpr qint64 JulianDayOf1970 = 2440588;
    return (when.date().toJulianDay() - JulianDayOf1970) * 1440 + when.time().hour() * 60 +
           when.time().minute();
}

QString rowLockSql(Dialect dialect)
{
    return dialect == Dialect::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

} // namespace platform::db
