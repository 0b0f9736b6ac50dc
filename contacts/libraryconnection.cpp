#include "contacts/libraryconnection.h"

#include "platform/db/database.h"

namespace contavos {

namespace {
std::shared_ptr<platform::db::Database> g_connection;
}

void setLibraryConnection(std::shared_ptr<platform::db::Database> db)
{
    g_connection = std::move(db);
}

std::shared_ptr<platform::db::Database> libraryConnection()
{
    return g_connection;
}

platform::db::Database &requireConnection()
{
    if (!g_connection)
        throw platform::db::DbError(platform::db::ErrorKind::NotConnected,
                                    QStringLiteral("The address book has no database connection"));
    return *g_connection;
}

} // namespace contavos
