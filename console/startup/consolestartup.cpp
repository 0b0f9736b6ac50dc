#include "console/startup/consolestartup.h"

#include "connection/connectionobj.h"
#include "console/mainwindow/mdiconsole.h"
#include "console/mainwindow/splashwindow.h"
#include "console/records/account.h"
#include "console/records/consolestate.h"
#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "user/users.h"

namespace wardell {

bool startConsole()
{
    ConsoleState &state = ConsoleState::instance();
    try {
        SplashWindow::showSplash();
        std::shared_ptr<platform::db::Database> db;
        {
            connection::ConnectionObj connecting;
            db = connecting.GetConnected(0);
        }
        if (!db) {
            qCInfo(lcConsole) << "No database connection: the console ends";
            SplashWindow::unloadSplash();
            return false;
        }
        auto users = std::make_shared<user::Users>();
        users->Connect(db);
        if (!users->Login()) {
            qCInfo(lcConsole) << "No log-on: the console ends";
            users->Disconnect();
            SplashWindow::unloadSplash();
            return false;
        }
        if (!users->AdminStatus) {
            ShowMessage(LoadResString(texts::InsufficientPrivilege));
            users->dellogoutcontrol();
            users->Disconnect();
            SplashWindow::unloadSplash();
            return false;
        }
        state.connection = db;
        state.user = users;
        state.loggedOn = true;
        state.account = std::make_shared<Account>();
        state.account->Connect(db);
        state.account->Validate = true;
        (new MdiConsole)->show();
        return true;
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Starting the console"), e);
        SplashWindow::unloadSplash();
        if (state.user)
            state.user->Disconnect();
        state.clear();
        return false;
    }
}

} // namespace wardell
