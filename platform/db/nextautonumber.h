#pragma once

#include <QString>

namespace platform::db {

class Database;

// Hands out the next number of the named counter `key` (trimmed) in
// tAutonumbers, creating the counter at 1. One locked step: two programs
// drawing at once never get the same number, and a number drawn inside a
// transaction that rolls back is not handed out again. A busy database is
// tried once more; any other failure throws DbError.
qint32 NextAutoNumber(const QString &key, Database &db);
// The same step, but the number handed out is at least `atLeast`: for a
// table whose rows were numbered without the counter, the counter catches up
// with the table.
qint32 NextAutoNumber(const QString &key, Database &db, qint32 atLeast);

} // namespace platform::db
