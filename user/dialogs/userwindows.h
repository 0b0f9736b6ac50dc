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
    // The suite's message box under "Quorvel Says", one OK button.
    void showMessage(const QString &text) override;
    bool showLogon(Users &users) override;
    void showChangePassword(Users &users) override;
    void showOptions(Users &users) override;
    bool showUserProperties(Users &users, const QString &FormMode) override;

    // Installs the process's one provider; `program` names the program in the
    // title of its log-on window.
    static void install(const QString &program = QString());

private:
    QString m_program;
};

} // namespace user
