#pragma once

#include <QString>

namespace user {

class Users;

// The user library's windows, and its message box. Each window is modal: a
// call returns when the window has closed, whichever way. The windows work
// only through the `Users` object they are given.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;
    // The library's message box (`ShowUserMessage`), the text as it is shown.
    virtual void showMessage(const QString &text) = 0;
    // True when a user logged on through it (`Users::logOn`).
    virtual bool showLogon(Users &users) = 0;
    virtual void showChangePassword(Users &users) = 0;
    virtual void showOptions(Users &users) = 0;
    // `FormMode` "ADD" or "MOD"; true when the window saved a record.
    virtual bool showUserProperties(Users &users, const QString &FormMode) = 0;
};

} // namespace user
