#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace wardell {

// The connection a record was given, or the database's "not connected"
// error naming the record, so that a record never connected fails every
// database step with a clear text.
platform::db::Database &requireOpen(const std::shared_ptr<platform::db::Database> &connection,
                                    const QString &record);

} // namespace wardell
