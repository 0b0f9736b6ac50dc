#include "client/mainwindow/clientuserdialogs.h"

#include "client/mainwindow/missingpart.h"
#include "user/dialogs/logonwindow.h"

namespace mainwindow {

bool ClientUserDialogs::showLogon(user::Users &users)
{
    return user::LogonWindow::logOn(users);
}

void ClientUserDialogs::showChangePassword(user::Users &)
{
    throw missingPart(QStringLiteral("The change-password window"));
}

void ClientUserDialogs::showOptions(user::Users &)
{
    throw missingPart(QStringLiteral("The options window"));
}

bool ClientUserDialogs::showUserProperties(user::Users &, const QString &)
{
    throw missingPart(QStringLiteral("The user window"));
}

} // namespace mainwindow
