#pragma once

namespace platform::db {
class Database;
}

namespace mailflow {

// Keeps the sweep of ownerless folders from overlapping a staging
// transaction: of this process, of a second mail server on the same
// database, or of a killed one whose COMMIT is still pending on the database
// server. Each is taken in the caller's open transaction and held to its end.
// On PostgreSQL an advisory lock, shared by the stagers and exclusive for the
// sweep; on SQLite the write lock every transaction takes at its start does it.
void takeStagingLock(platform::db::Database &db);
// The sweep's, without waiting: false while a staging holds its own.
bool tryTakeSweepLock(platform::db::Database &db);

} // namespace mailflow
