#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace user {

// The user library's one connection for the whole process (a `platform::db::LibraryConnection`):
// `Connect` on any `Users` sets it, `Disconnect` on any drops it. The owner closes it.
void setLibraryConnection(std::shared_ptr<platform::db::Database> db);
std::shared_ptr<platform::db::Database> libraryConnection();
// Throws DbError (not connected) when there is none.
std::shared_ptr<platform::db::Database> requireConnection();

} // namespace user
