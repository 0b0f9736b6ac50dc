// The administration console: mail accounts, server settings, users and the
// users who are logged on, for administrators only.
#include "console/startup/consolestartup.h"
#include "console/startup/logonprovider.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "platform/style/suitelook.h"
#include "server/alerts/cmyclassproxy.h"
#include "user/users.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvel-console"));
    platform::style::installSuiteLook();
    pickwell::installMessageBoxWindow();
    klaxo::CMyClassProxy::registerClass();
    wardell::LogonProvider userWindows;
    user::Users::setDialogs(&userWindows);
    if (!wardell::startConsole())
        return 0;
    const int status = app.exec();
    user::Users::setDialogs(nullptr);
    return status;
}
