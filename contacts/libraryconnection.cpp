#include "contacts/libraryconnection.h"

#include "platform/db/database.h"
#include "platform/db/libraryconnection.h"

namespace contavos {

namespace {
platform::db::LibraryConnection &held()
{
    static platform::db::LibraryConnection connection(QStringLiteral("The address book"));
    return connection;
}
} // namespace

void setLibraryConnection(std::shared_ptr<platform::db::Database> db)
{
    held().set(std::move(db));
}

std::shared_ptr<platform::db::Database> libraryConnection()
{
    return held().get();
}

platform::db::Database &requireConnection()
{
    return *held().require();
}

} // namespace contavos
