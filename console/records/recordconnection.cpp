#include "console/records/recordconnection.h"

#include "platform/db/database.h"

namespace wardell {

platform::db::Database &requireOpen(const std::shared_ptr<platform::db::Database> &connection,
                                    const QString &record)
{
    if (!connection || !connection->isOpen())
        throw platform::db::DbError(
            platform::db::ErrorKind::NotConnected,
            QStringLiteral("The %1 has no open database connection.").arg(record));
    return *connection;
}

} // namespace wardell
