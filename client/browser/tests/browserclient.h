#pragma once

#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/tooldispatch.h"
#include "client/program/clientparts.h"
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
#include <functional>
#include <memory>
#include <optional>

namespace browsertest {

// The client on a fresh database with its real main and browser windows,
// logged on as AGENT (rights as given) by a scripted log-on.
struct Client
{
    using Maker = std::function<std::unique_ptr<browser::frmBody>(pendrel::MainFrame &)>;
    struct Setup
    {
        QString privileges = QStringLiteral("11111");
        // The window to install, the real frmBody when empty.
        Maker make;
        // A saved view, so that the views set opens the Inbox at log-on.
        bool publicView = true;
        // The windows and libraries the client's start plugs in.
        bool clientParts = false;
        // A database made elsewhere (a benchmark's store) instead of a fresh one.
        std::shared_ptr<platform::db::Database> store;
    };

    static Setup withPrivileges(const QString &privileges)
    {
        Setup s;
        s.privileges = privileges;
        return s;
    }
    static Setup onStore(std::shared_ptr<platform::db::Database> store)
    {
        Setup s;
        s.store = std::move(store);
        return s;
    }

    std::optional<mainwindow::ClientParts> parts;
    clienttest::Fixture f;
    testsupport::TempRegistry registry;
    clienttest::ScriptedLogon logon;
    browser::frmBody *body = nullptr;
    mainwindow::ClientFrame frame;

    explicit Client(const QString &privileges = QStringLiteral("11111"))
        : Client(withPrivileges(privileges))
    {
    }
    explicit Client(Setup setup)
        : f(setup.store ? clienttest::Fixture(setup.store, setup.privileges)
                        : clienttest::Fixture(setup.privileges))
    {
        if (setup.clientParts)
            parts.emplace();
        platform::Registry(platform::Registry::Root::LocalMachine)
            .setValue(connection::ConnectionObj::RegistryKey,
                      connection::ConnectionObj::DbPathValue, f.t.connectionText());
        user::Users::setDialogs(&logon);
        pendrel::BrowserPane::setFactory([this, make = setup.make](pendrel::MainFrame &main) {
            std::unique_ptr<browser::frmBody> made =
                make ? make(main) : std::make_unique<browser::frmBody>(main);
            body = made.get();
            return made;
        });
        pendrel::ClientWindows::set(&frame);
        // A kept store has it from an earlier run.
        if (setup.publicView)
            f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, "
                                          "nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, "
                                          "sDescription) SELECT 5, 'Everything', 1, ?, "
                                          "'Messages', '', '[]', '', 'All mail' WHERE NOT EXISTS "
                                          "(SELECT 1 FROM tViewHeader WHERE nViewId = 5)"),
                           {f.userId()});
    }
    ~Client()
    {
        if (frame.mainWindow())
            delete frame.mainWindow();
        pendrel::ClientWindows::set(nullptr);
        pendrel::BrowserPane::setFactory(nullptr);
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
