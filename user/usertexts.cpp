#include "user/usertexts.h"

namespace user {

const QString UserTexts::Invalid = QStringLiteral("Invalid");
const QString UserTexts::SaveFailed = QStringLiteral("Save Failed");
const QString UserTexts::UserNameAlreadyExists = QStringLiteral("UserName already exists");
const QString UserTexts::UserAlreadyLoggedIn = QStringLiteral("User Already Logged In");
const QString UserTexts::UserNameEmpty = QStringLiteral("User Name Empty");
const QString UserTexts::PasswordEmpty = QStringLiteral("Password Empty");
const QString UserTexts::SpecialCharactersNotAllowed =
    QStringLiteral("Special Characters Not Allowed");
const QString UserTexts::InvalidUserPasswordAccount =
    QStringLiteral("Invalid User/Password/Account");
const QString UserTexts::UserName = QStringLiteral("User Name ");
const QString UserTexts::UserFirstName = QStringLiteral("User First Name");
const QString UserTexts::UserLastName = QStringLiteral("User Last Name");
const QString UserTexts::UserPassword = QStringLiteral("User Password");
const QString UserTexts::ConfirmPassword = QStringLiteral("Confirm Password");
const QString UserTexts::OldPassword = QStringLiteral("Old Password");
const QString UserTexts::NewPassword = QStringLiteral("New Password");
const QString UserTexts::HelpComesHere = QStringLiteral("Help comes here");
const QString UserTexts::FontDialogNotInstalled = QStringLiteral("Font Dialog not installed");
const QString UserTexts::AdministratorsOnly =
    QStringLiteral("Only an administrator can change another user");

} // namespace user
