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
    bool isHolder = false; // the process's holder, no user
};

// The alert server trusts no user id a client sends: a call counts only for
// the user whose log-on row (`tuserlogcontrol`) carries the hash of the
// call's session id. The row holds only the hash, so a token read from the
// database is no session.
class SessionCheck
{
public:
    // `holderToken` (may be empty: no holder) is the holder's credential.
    SessionCheck(std::shared_ptr<platform::db::Database> db, QString holderToken);

    // Throws the alert server's refusal for a session that is not logged on,
    // or the database's error.
    Caller verify(const QString &sessionId);

private:
    std::shared_ptr<platform::db::Database> m_db;
    QString m_holderHash;
};

} // namespace klaxo
