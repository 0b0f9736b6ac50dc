#pragma once

#include <QtGlobal>

namespace user {
class Users;
}

namespace wardell {

// Opens a user of `administrator`'s list in the user properties window, by id
// under the administrator's authority; true when it saved. A user the list no
// longer holds is not opened.
bool openListedUser(user::Users &administrator, qint32 userId);

} // namespace wardell
