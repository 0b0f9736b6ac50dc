#pragma once

#include <QString>

namespace user {

// The user library's message texts.
struct UserTexts
{
    static const QString Invalid;                     // prefix of message mode 1
    static const QString SaveFailed;                  // a name or password refused
    static const QString UserNameAlreadyExists;       // "ADD" of a name that exists
    static const QString UserAlreadyLoggedIn;         // a second log-on refused
    static const QString UserNameEmpty;               // 5000
    static const QString PasswordEmpty;               // 5001
    static const QString SpecialCharactersNotAllowed; // 5002 name, 5003 password
    static const QString InvalidUserPasswordAccount;  // 5002 after the credential check
    // The checks of the user, password and options windows; mode 1 unless noted.
    static const QString UserName; // "User Name " with its blank
    static const QString UserFirstName;
    static const QString UserLastName;
    static const QString UserPassword;
    static const QString ConfirmPassword;
    static const QString OldPassword;
    static const QString NewPassword;
    static const QString HelpComesHere;          // mode 2
    static const QString FontDialogNotInstalled; // mode 2
    static const QString AdministratorsOnly;     // mode 2
};

} // namespace user
