#pragma once

#include "user/userdialogs.h"

namespace mainwindow {

// The user library's windows as the client shows them: the logon window.
// The change-password, options and user windows say that they are not part
// of this client yet.
class ClientUserDialogs : public user::UserDialogs
{
public:
    bool showLogon(user::Users &users) override;
    void showChangePassword(user::Users &users) override;
    void showOptions(user::Users &users) override;
    bool showUserProperties(user::Users &users, const QString &FormMode) override;
};

} // namespace mainwindow
