#pragma once

#include <QString>
#include <memory>

namespace platform::db {

class Database;

// The one connection a whole library shares: `Connect` on any of its objects
// sets it, `Disconnect` on any drops it. The owner opens and closes it.
class LibraryConnection
{
public:
    // `owner` names the library in the failure of `require`, as in "The address book".
    explicit LibraryConnection(QString owner) : m_owner(std::move(owner)) {}

    void set(std::shared_ptr<Database> db) { m_db = std::move(db); }
    std::shared_ptr<Database> get() const { return m_db; }
    // Throws DbError (not connected) when there is none.
    std::shared_ptr<Database> require() const;

private:
    QString m_owner;
    std::shared_ptr<Database> m_db;
};

} // namespace platform::db
