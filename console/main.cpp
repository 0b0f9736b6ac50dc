// The administration console: mail accounts, server settings, users and the
// users who are logged on, for administrators only.
#include "connection/connectionobj.h"
#include "connection/dialogs/connectwindows.h"
#include "console/startup/consolestartup.h"
#include "console/windows/consoledialogs.h"
#include "console/windows/consoleforms.h"
#include "console/windows/librarytemplates.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "server/alerts/cmyclassproxy.h"
#include "user/dialogs/userwindows.h"
#include "user/users.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvel-console"));
    platform::style::installSuiteLook();
    platform::style::keepWindowsOnScreen();
    pickwell::installMessageBoxWindow();
    klaxo::CMyClassProxy::registerClass();
    connection::ConnectWindows connectWindows;
    connection::ConnectionObj::setDialog(&connectWindows);
    user::UserWindows::install(QStringLiteral("Admin Console"));
    wardell::ConsoleDialogs consoleDialogs;
    wardell::ConsoleWindows::install(&consoleDialogs);
    wardell::ConsoleForms consoleForms;
    wardell::ConsoleChildWindows::install(&consoleForms);
    wardell::SettingsTemplates::setFactory(
        [] { return std::make_shared<wardell::LibraryTemplates>(); });
    const int status = wardell::startConsole() ? app.exec() : 0;
    wardell::SettingsTemplates::setFactory(nullptr);
    wardell::ConsoleChildWindows::install(nullptr);
    wardell::ConsoleWindows::install(nullptr);
    user::Users::setDialogs(nullptr);
    connection::ConnectionObj::setDialog(nullptr);
    return status;
}
