#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QVariantList>

namespace platform::db {
class Database;
}

namespace bench {

// The plan of a query with its values as Database::query runs it, a prepared
// statement: SQLite explains the query as it is (the detail in column 3);
// PostgreSQL explains the execution of the prepared statement (column 0).
// Lists read through a cursor are planned differently (bench_folders). With
// `analyze`, PostgreSQL runs it and adds what each step took and read.
platform::db::RowSet planOf(platform::db::Database &db, const QString &query,
                            const QVariantList &values, bool analyze = false);

} // namespace bench
