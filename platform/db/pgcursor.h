#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace platform::db {

class Database;

// Inside `db`'s open transaction: plans for a list's cursor, which shows its first
// page long before its last. Without it the planner picks hash joins and bitmap scans
// that read everything before the first row, and compiles the plan (JIT), which costs
// more than these reads do.
void planForFirstRows(Database &db);

// DECLARE `name` NO SCROLL CURSOR FOR `sql` on a PostgreSQL connection, inside its
// open transaction. The driver can prepare only plain statements, so the cursor goes
// to libpq directly: its values travel as parameters of the statement ('?' become
// $1, $2, ...), never as SQL text. Throws DbError.
void declarePostgresCursor(const QSqlDatabase &db, const QString &name, const QString &sql,
                           const QVariantList &params);

} // namespace platform::db
