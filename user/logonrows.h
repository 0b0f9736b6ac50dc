#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace user {

// The table of logged-on users, tuserlogcontrol: one row per log-on, each
// with a random session id so that a log-off removes its own row only. The
// row keeps only the id's hash; the id itself stays with whoever logged on.
class LogonRows
{
public:
    // Adds a row stamped with the current time; returns its session id.
    static QString add(platform::db::Database &db, const QString &loginName,
                       const QString &machineName, qint32 userId);
    static bool existsFor(platform::db::Database &db, const QString &loginName);
    // Rows removed: 0 when the row is already gone (the console forced a log-off).
    static int remove(platform::db::Database &db, const QString &sessionId);
};

} // namespace user
