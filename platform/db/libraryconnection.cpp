#include "platform/db/libraryconnection.h"

#include "platform/db/database.h"

namespace platform::db {

std::shared_ptr<Database> LibraryConnection::require() const
{
    if (!m_db)
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("%1 has no database connection").arg(m_owner));
    return m_db;
}

} // namespace platform::db
