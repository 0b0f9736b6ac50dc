#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/clientwindows.h"
#include "client/core/sessionlibrary.h"
#include "clientfixture.h"
#include "connection/connectionobj.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "recordinglibrary.h"
#include "scriptedlogon.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "server/callbackobject/icallback.h"
#include "tests/support/tempregistry.h"
#include "user/userdialogs.h"
#include "user/users.h"
#include "views/find/findlibrary.h"
#include "views/find/findobject.h"
#include "views/view/viewlibrary.h"
#include "views/view/viewobject.h"

#include <QProcess>
#include <QTest>

using pendrel::Application;

namespace {

using ScriptedLogon = clienttest::ScriptedLogon;

class Windows : public pendrel::ClientWindows
{
public:
    int mainWindowShown = 0;
    int cleared = 0;
    void showMainWindow(Application &) override { ++mainWindowShown; }
    void ClearScreen() override { ++cleared; }
};

int logonRows(clienttest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));
}

// A logged-on client whose browser window records its clearing.
struct LoggedOn
{
    clienttest::Fixture f;
    Windows windows;
    QStringList log;
    LoggedOn()
    {
        pendrel::ClientWindows::set(&windows);
        if (!f.app().User->logOn(QStringLiteral("AGENT"), QStringLiteral("secret")).loggedOn)
            qFatal("The test user cannot log on");
    }
    ~LoggedOn() { pendrel::ClientWindows::set(nullptr); }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Outlives the client's own lock, which is let go at the program's end.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    void connectLogsOn()
    {
        clienttest::Fixture f;
        testsupport::TempRegistry registry;
        platform::Registry(platform::Registry::Root::LocalMachine)
            .setValue(connection::ConnectionObj::RegistryKey,
                      connection::ConnectionObj::DbPathValue, f.t.connectionText());
        ScriptedLogon logon;
        user::Users::setDialogs(&logon);
        QStringList log;
        pendrel::KnowledgeBase::setFactory([&log] {
            return std::make_shared<clienttest::RecordingKnowledgeBase>(
                log, QStringLiteral("KnowledgeBase"));
        });
        Application app;
        pendrel::client().AttachmentsRoot.clear();
        QVERIFY(app.Connect());
        QVERIFY(app.User);
        QVERIFY(app.User->Connected);
        QVERIFY(app.KnowledgeBase);
        QVERIFY(app.FindObj);
        QVERIFY(pendrel::client().ClientConnection);
        QVERIFY(pendrel::client().ClientConnection != f.t.shared());
        QCOMPARE(pendrel::client().AttachmentsRoot, f.root());
        QCOMPARE(logonRows(f), 1);

        const auto firstUser = app.User;
        app.DisConnect();
        QCOMPARE(logonRows(f), 0);
        QVERIFY(app.Connect());
        QVERIFY(app.User != firstUser);
        app.DisConnect();
        user::Users::setDialogs(nullptr);
        pendrel::KnowledgeBase::setFactory(nullptr);
    }

    void connectFails_data()
    {
        QTest::addColumn<bool>("connection");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("no database") << false << false;
        QTest::newRow("log-on cancelled") << true << true;
    }

    void connectFails()
    {
        QFETCH(bool, connection);
        QFETCH(bool, cancel);
        clienttest::Fixture f;
        testsupport::TempRegistry registry;
        if (connection)
            platform::Registry(platform::Registry::Root::LocalMachine)
                .setValue(connection::ConnectionObj::RegistryKey,
                          connection::ConnectionObj::DbPathValue, f.t.connectionText());
        ScriptedLogon logon;
        logon.cancel = cancel;
        user::Users::setDialogs(&logon);
        Application app;
        QVERIFY(!app.Connect());
        QCOMPARE(logonRows(f), 0);
        user::Users::setDialogs(nullptr);
    }

    void disConnectRunsEveryStep()
    {
        LoggedOn c;
        auto &f = c.f;
        auto &log = c.log;
        Application &app = f.app();
        QCOMPARE(logonRows(f), 1);
        app.Template =
            std::make_shared<clienttest::RecordingTemplates>(log, QStringLiteral("Template"));
        app.View = std::make_shared<view::ViewObject>();
        app.View->Connect(f.t.shared());
        app.FindObj = std::make_shared<find::FindObject>();
        app.FindObj->Connect(f.t.shared());
        pendrel::client().Contavo =
            std::make_shared<clienttest::RecordingAddressBook>(log, QStringLiteral("Contavo"));
        app.setUserConnected(true);
        f.boxes().clear();
        app.DisConnect();
        QCOMPARE(log, (QStringList{"Template", "Contavo"}));
        QVERIFY(!view::ViewLibrary::instance().connection);
        QVERIFY(!find::FindLibrary::instance().connection);
        QCOMPARE(f.boxes().count(), 0);
        QVERIFY(!app.Klaxo);
        QCOMPARE(logonRows(f), 0);
        QCOMPARE(c.windows.cleared, 1);
        QVERIFY(!app.UserConnected());
        QVERIFY(app.User);
    }

    void disConnectLeavesTheAlertServer_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("server running") << false;
        QTest::newRow("server gone") << true;
    }

    void disConnectLeavesTheAlertServer()
    {
        QFETCH(bool, serverDown);
        testsupport::TempRegistry registry;
        LoggedOn c;
        auto &f = c.f;
        Application &app = f.app();
        klaxotest::KlaxoProcess server(f.t);
        app.Klaxo = std::make_shared<klaxo::CMyClassProxy>();
        app.Klaxo->connectToServer(server.address(), app.User->sessionId());
        app.AlertClient = std::make_shared<common::ICallBack>();
        app.Klaxo->RegisterCallBack(app.AlertClient.get(), f.userId());
        if (serverDown) {
            server.process().kill();
            QVERIFY(server.process().waitForFinished(10000));
        }
        f.boxes().clear();
        app.DisConnect();
        QCOMPARE(f.boxes().count(), 0);
        QVERIFY(!app.Klaxo);
        QCOMPARE(logonRows(f), 0);
        QCOMPARE(c.windows.cleared, 1);
        QVERIFY(!app.UserConnected());
        if (serverDown)
            return;
        // The server no longer knows this client: an assignment to it cannot reach it.
        klaxo::CMyClassProxy colleague;
        colleague.connectToServer(server.address(),
                                  klaxotest::logOn(f.db(), f.addUser(QStringLiteral("COLLEAGUE"))));
        try {
            colleague.StartTask(f.userId());
            QFAIL("the callback is still registered");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.description(), QStringLiteral("Client not available"));
        }
    }

    void disConnectShowsOtherFailuresAndGoesOn()
    {
        LoggedOn c;
        auto &f = c.f;
        Application &app = f.app();
        app.Template =
            std::make_shared<clienttest::RecordingTemplates>(c.log, QStringLiteral("Template"), 13);
        f.db().begin(); // left open by the failing library
        f.boxes().clear();
        app.DisConnect();
        QCOMPARE(f.boxes().texts(), QStringList{QStringLiteral("Template failed")});
        QVERIFY(!f.db().inTransaction());
        QCOMPARE(logonRows(f), 0);
        QCOMPARE(c.windows.cleared, 1);
    }

    void disConnectWithoutLibraries()
    {
        clienttest::Fixture f;
        Application &app = f.app();
        f.boxes().clear();
        app.DisConnect();
        QCOMPARE(f.boxes().count(), 0);
        QVERIFY(!app.UserConnected());
    }

    void secondCopyShowsNothing()
    {
        Windows windows;
        pendrel::ClientWindows::set(&windows);
        Application app;
        app.ShowApplication();
        QCOMPARE(windows.mainWindowShown, 1);
        QProcess second;
        second.start(QStringLiteral(QUORVEL_SECOND_COPY), {});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 3);
        pendrel::ClientWindows::set(nullptr);
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
