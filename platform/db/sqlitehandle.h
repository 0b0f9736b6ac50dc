#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace platform::db {

// The SQLite library's own connection under the Qt connection `db`, for what Qt's driver
// does not offer (the lock wait, a sync of the write-ahead log); nullptr when `db` is not
// an SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace platform::db
