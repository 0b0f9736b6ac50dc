#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace vaultkit {

// Opens the tool's own connection to a database file; another program's lock
// is not waited for long, since the tool asks the user instead.
void openToolConnection(platform::db::Database &db, const QString &path);

// Leaves WAL mode, which needs every other connection to the file closed and
// empties the write-ahead log into the file, so that afterwards the file alone
// is the whole database. False when another program has it open.
bool takeAlone(platform::db::Database &db);

} // namespace vaultkit
