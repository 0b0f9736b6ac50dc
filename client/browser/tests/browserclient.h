#pragma once

#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/tooldispatch.h"
#include "connection/connectionobj.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"
#include "user/users.h"

#include <QCoreApplication>
#include <QTest>

namespace browsertest {

// The client on a fresh database with its real main and browser windows,
// logged on as AGENT (rights as given) by a scripted log-on.
struct Client
{
    clienttest::Fixture f;
    testsupport::TempRegistry registry;
    clienttest::ScriptedLogon logon;
    browser::frmBody *body = nullptr;
    mainwindow::ClientFrame frame;

    explicit Client(const QString &privileges = QStringLiteral("11111")) : f(privileges)
    {
        platform::Registry(platform::Registry::Root::LocalMachine)
            .setValue(connection::ConnectionObj::RegistryKey,
                      connection::ConnectionObj::DbPathValue, f.t.connectionText());
        user::Users::setDialogs(&logon);
        mainwindow::BrowserPane::setFactory([this](mainwindow::mdiPendrel &main) {
            auto made = std::make_unique<browser::frmBody>(main);
            body = made.get();
            return made;
        });
        pendrel::ClientWindows::set(&frame);
        // A saved view, so that the views set opens the Inbox at log-on.
        f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, "
                                      "nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, "
                                      "sDescription) VALUES (5, 'Everything', 1, ?, 'Messages', "
                                      "'', '[]', '', 'All mail')"),
                       {f.userId()});
    }
    ~Client()
    {
        if (frame.mainWindow())
            delete frame.mainWindow();
        pendrel::ClientWindows::set(nullptr);
        mainwindow::BrowserPane::setFactory(nullptr);
        user::Users::setDialogs(nullptr);
    }
    bool start(QSize size = QSize(1000, 700))
    {
        frame.showMainWindow(f.app());
        QCoreApplication::processEvents();
        if (!frame.mainWindow())
            return false;
        main().resize(size);
        main().activateWindow();
        if (!QTest::qWaitForWindowActive(&main()))
            return false;
        QTest::qWait(30);
        return true;
    }
    mainwindow::mdiPendrel &main() { return *frame.mainWindow(); }
    commandbar::Tool *tool(const QString &name) { return main().ab().tool(name); }
    commandbar::Tool *statusTool(const QString &name)
    {
        return main().ab().band(QStringLiteral("StatusBar"))->tool(name);
    }
    QString count() { return statusTool(QStringLiteral("Count"))->caption(); }
    // A click on a tool of the main window, as its bar raises it.
    void click(const QString &name) { main().dispatch().OnToolClick(tool(name)); }
};

} // namespace browsertest
