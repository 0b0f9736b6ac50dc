#pragma once

#include "user/userdialogs.h"

namespace wardell {

// The user library's windows as the console has them: the logon window and
// the user properties window. The password and options windows are not part
// of the console yet; asking for one says so.
class LogonProvider : public user::UserDialogs
{
public:
    bool showLogon(user::Users &users) override;
    void showChangePassword(user::Users &users) override;
    void showOptions(user::Users &users) override;
    bool showUserProperties(user::Users &users, const QString &FormMode) override;
};

} // namespace wardell
