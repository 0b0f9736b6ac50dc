#include "console/records/consolestate.h"

#include "console/records/account.h"
#include "console/records/userlog.h"
#include "platform/db/database.h"
#include "user/users.h"

namespace wardell {

ConsoleState &ConsoleState::instance()
{
    static ConsoleState state;
    return state;
}

UserLog &ConsoleState::userLog()
{
    if (!log)
        log = std::make_shared<UserLog>();
    return *log;
}

qint32 ConsoleState::administratorId() const
{
    return user ? user->userid : 0;
}

void ConsoleState::clear()
{
    log.reset();
    account.reset();
    user.reset();
    connection.reset();
    loggedOn = false;
}

} // namespace wardell
