// The client: its main window over the browser window, after the log-on.
#include "client/core/application.h"
#include "client/core/clientmain.h"
#include "client/mainwindow/clientframe.h"
#include "client/program/clientparts.h"
#include "connection/connectionobj.h"
#include "connection/dialogs/connectwindows.h"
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
    QApplication::setApplicationName(QStringLiteral("Quorvel Client"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    platform::style::installSuiteLook();
    platform::style::keepWindowsOnScreen();
    // Without it every box of the client would go to standard error only.
    pickwell::installMessageBoxWindow();
    klaxo::CMyClassProxy::registerClass();

    connection::ConnectWindows connectWindows;
    connection::ConnectionObj::setDialog(&connectWindows);
    user::UserWindows::install(QStringLiteral("Quorvel Client"));
    const mainwindow::ClientParts parts;
    mainwindow::ClientFrame frame;
    pendrel::ClientWindows::set(&frame);

    pendrel::Main();
    int status = 0;
    // Another copy running, or no log-on: there is no window and the client ends.
    if (frame.mainWindow())
        status = app.exec();
    pendrel::ClientWindows::set(nullptr);
    user::Users::setDialogs(nullptr);
    connection::ConnectionObj::setDialog(nullptr);
    return status;
}
