#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace platform::db {

// DECLARE `name` NO SCROLL CURSOR FOR `sql` on a PostgreSQL connection, inside its
// open transaction. The driver can prepare only plain statements, so the cursor goes
// to libpq directly: its values travel as parameters of the statement ('?' become
// $1, $2, ...), never as SQL text. Throws DbError.
void declarePostgresCursor(const QSqlDatabase &db, const QString &name, const QString &sql,
                           const QVariantList &params);

} // namespace platform::db
