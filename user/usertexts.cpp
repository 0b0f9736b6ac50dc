#include "user/usertexts.h"

namespace user {

const QString UserTexts::Invalid = QStringLiteral("Invalid");
const QString UserTexts::Caption = QStringLiteral("Quorvel Says");
const QString UserTexts::SaveFailed = QStringLiteral("Save Failed");
const QString UserTexts::UserNameAlreadyExists = QStringLiteral("UserName already exists");
const QString UserTexts::UserAlreadyLoggedIn = QStringLiteral("User Already Logged In");
const QString UserTexts::UserNameEmpty = QStringLiteral("User Name Empty");
const QString UserTexts::PasswordEmpty = QStringLiteral("Password Empty");
const QString UserTexts::SpecialCharactersNotAllowed =
    QStringLiteral("Special Characters Not Allowed");
const QString UserTexts::InvalidUserPasswordAccount =
    QStringLiteral("Invalid User/Password/Account");

} // namespace user
