#include "console/startup/logonprovider.h"

#include "console/records/showmessage.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/userpropertieswindow.h"

namespace wardell {

namespace {

void notYet(const QString &window)
{
    ShowMessage(QStringLiteral("The %1 window is not part of this console yet.").arg(window));
}

} // namespace

bool LogonProvider::showLogon(user::Users &users)
{
    return user::LogonWindow::logOn(users);
}

void LogonProvider::showChangePassword(user::Users &)
{
    notYet(QStringLiteral("change-password"));
}

void LogonProvider::showOptions(user::Users &)
{
    notYet(QStringLiteral("options"));
}

bool LogonProvider::showUserProperties(user::Users &users, const QString &FormMode)
{
    return user::UserPropertiesWindow::showModal(users, FormMode);
}

} // namespace wardell
