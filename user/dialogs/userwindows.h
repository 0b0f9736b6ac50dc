#pragma once

#include "user/userdialogs.h"

namespace user {

// The user library's real windows behind its window interface. A program
// with windows installs them once, after creating its QApplication; from
// then on `Users::Login`, `ChangePassword`, `Preferences`, `Create` and
// `Modify` open them.
class UserWindows : public UserDialogs
{
public:
    bool showLogon(Users &users) override;
    void showChangePassword(Users &users) override;
    void showOptions(Users &users) override;
    bool showUserProperties(Users &users, const QString &FormMode) override;

    // Installs the process's one provider.
    static void install();
};

} // namespace user
