#pragma once

#include "user/userdialogs.h"

namespace vaultkit {

// The user windows the tool needs: the logon window alone.
class ToolLogon : public user::UserDialogs
{
public:
    bool showLogon(user::Users &users) override;
    void showChangePassword(user::Users &) override {}
    void showOptions(user::Users &) override {}
    bool showUserProperties(user::Users &, const QString &) override { return false; }
};

} // namespace vaultkit
