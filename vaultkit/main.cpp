// The database tool: compacts, backs up and restores the suite's database,
// for administrators.
#include "connection/dialogs/connectwindows.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "user/dialogs/userwindows.h"
#include "user/users.h"
#include "vaultkit/databaseform.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaultkit"));
    platform::style::installSuiteLook();
    platform::style::keepWindowsOnScreen();
    pickwell::installMessageBoxWindow();
    connection::ConnectWindows connectWindows;
    connection::ConnectionObj::setDialog(&connectWindows);
    user::UserWindows::install(QStringLiteral("Quorvel DataBase Utilities"));

    const std::unique_ptr<vaultkit::DBUtility> utility = vaultkit::startUp();
    int status = 0;
    if (utility) {
        QObject::connect(utility->form(), &QDialog::finished, &app, &QCoreApplication::quit);
        status = app.exec();
    }
    user::Users::setDialogs(nullptr);
    connection::ConnectionObj::setDialog(nullptr);
    return status;
}
