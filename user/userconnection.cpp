#include "user/userconnection.h"

#include "platform/db/database.h"
#include "platform/db/libraryconnection.h"

namespace user {

namespace {
platform::db::LibraryConnection &held()
{
    static platform::db::LibraryConnection connection(QStringLiteral("The user library"));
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

std::shared_ptr<platform::db::Database> requireConnection()
{
    return held().require();
}

} // namespace user
