#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace contavos {

// The library's one connection (a `platform::db::LibraryConnection`): `Connect` on any `Contavo`
// sets it, `Disconnect` on any drops it. The caller owns and closes it.
void setLibraryConnection(std::shared_ptr<platform::db::Database> db);
std::shared_ptr<platform::db::Database> libraryConnection();
// Throws DbError (not connected) when there is none.
platform::db::Database &requireConnection();

} // namespace contavos
