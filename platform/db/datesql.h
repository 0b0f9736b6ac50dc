#pragma once

#include "platform/db/dberror.h"

#include <QDateTime>
#include <QString>

namespace platform::db {

// Whole minutes of wall-clock time since 1970-01-01 00:00, in SQL and in C++, so a
// statement can count minute boundaries between a stored date-time and a bound time.
// The SQL form is null where the column holds no date-time.
QString minuteNumberSql(Dialect dialect, const QString &column);
qint64 minuteNumber(const QDateTime &when);

} // namespace platform::db
