#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace mailflow {

// Removes the folders under "Received Messages" that no staged or stored
// mail owns: files of a batch that never committed (a killed run). Returns
// how many were removed.
int removeOwnerlessFolders(platform::db::Database &db, const QString &attachmentsRoot);

} // namespace mailflow
