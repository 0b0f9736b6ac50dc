#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace klaxo {

// Who is calling, as the shared database knows the caller's session.
struct Caller
{
    qint32 userId = 0;
    bool isAdmin = false;
};

// The alert server trusts no user id a client sends: a call counts only for
// the user whose log-on row (`tuserlogcontrol`) carries the call's session id.
class SessionCheck
{
public:
    explicit SessionCheck(std::shared_ptr<platform::db::Database> db);

    // Throws the alert server's refusal for a session that is not logged on,
    // or the database's error.
    Caller verify(const QString &sessionId);

private:
    std::shared_ptr<platform::db::Database> m_db;
};

} // namespace klaxo
