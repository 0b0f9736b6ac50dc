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

// Appended to a SELECT inside a write transaction, it holds the rows read until the
// transaction ends: a row lock on PostgreSQL, nothing on SQLite, whose write transaction
// holds the whole file from its start.
QString rowLockSql(Dialect dialect);

} // namespace platform::db
