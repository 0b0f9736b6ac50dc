#pragma once

#include <QtGlobal>
#include <memory>

namespace platform::db {
class Database;
}
namespace user {
class Users;
}

namespace wardell {

class Account;
class UserLog;

// What the console holds from start-up to the end of its run, one set per
// process. Every console object that touches the database works on
// `connection`; `user` is the logged-on administrator.
struct ConsoleState
{
    std::shared_ptr<platform::db::Database> connection;
    std::shared_ptr<user::Users> user;
    std::shared_ptr<Account> account;
    // Made on first use (userLog()).
    std::shared_ptr<UserLog> log;
    // True while an administrator is logged on.
    bool loggedOn = false;

    UserLog &userLog();
    // The logged-on administrator's user id; 0 when there is none.
    qint32 administratorId() const;
    // Lets go of everything (the end of the run, or a test's).
    void clear();

    static ConsoleState &instance();
};

} // namespace wardell
