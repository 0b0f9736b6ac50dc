#include "connection/connectiondialog.h"
#include "connection/connectionobj.h"
#include "console/mainwindow/mdiconsole.h"
#include "console/mainwindow/splashwindow.h"
#include "console/startup/consolestartup.h"
#include "consoletesting.h"
#include "platform/registry/registry.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"

using wardell::ConsoleState;
using wardell::MdiConsole;
using wardell::SplashWindow;

namespace {

// The connection dialog as a test answers it: each show takes the next
// answer, a database file's path or "" to cancel.
class ScriptedConnection : public connection::ConnectionDialog
{
public:
    ScriptedConnection() { connection::ConnectionObj::setDialog(this); }
    ~ScriptedConnection() override { connection::ConnectionObj::setDialog(nullptr); }
    void showModal(connection::ConnectionObj &target) override
    {
        ++shown;
        splashMeanwhile = splashMeanwhile || SplashWindow::current();
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        target.Cancel = answer.isEmpty();
        target.DataBaseIndex = 0;
        target.ConnectionPath = answer;
    }
    QStringList answers;
    int shown = 0;
    bool splashMeanwhile = false;
};

void setDbPath(const QString &text)
{
    platform::Registry().setValue(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path"),
                                  text);
}

} // namespace

class TestConsoleStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void aCancelledConnectionEndsQuietly()
    {
        consoletest::Fixture f;
        ScriptedConnection dialog;
        setDbPath(QStringLiteral("driver=SQLite;file=/no/such/folder/quorvel.db"));
        // Offered again after each failed attempt, until the user cancels.
        dialog.answers = {QStringLiteral("/no/such/folder/a.db"),
                          QStringLiteral("/no/such/folder/b.db")};
        QVERIFY(!wardell::startConsole());
        QCOMPARE(dialog.shown, 3);
        QVERIFY(dialog.splashMeanwhile);
        QCOMPARE(f.boxes.count(), 2);
        QCOMPARE(f.boxes.texts().first(), connection::ConnectionObj::InvalidPathText);
        QVERIFY(!MdiConsole::instance());
        QVERIFY(!SplashWindow::current());
        QVERIFY(!ConsoleState::instance().user);

        f.boxes.clear();
        QVERIFY(!wardell::startConsole());
        QCOMPARE(f.boxes.count(), 0);
    }

    void aCancelledLogOnEndsQuietly()
    {
        consoletest::Fixture f;
        klaxotest::prepareMachine(f.t);
        consoletest::logOnWhenAsked(QString());
        QVERIFY(!wardell::startConsole());
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.logonRows(), 0);
        QVERIFY(!MdiConsole::instance());
        QVERIFY(!SplashWindow::current());
    }

    void someoneWhoIsNoAdministratorIsRefused()
    {
        consoletest::Fixture f;
        klaxotest::prepareMachine(f.t);
        consoletest::logOnWhenAsked(QStringLiteral("ANN"));
        QVERIFY(!wardell::startConsole());
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Insufficient privilege")});
        QCOMPARE(f.boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(f.boxes.last().icon, int(pickwell::Pendrelinformation3));
        QCOMPARE(f.logonRows(), 0);
        QVERIFY(!MdiConsole::instance());
        QVERIFY(!SplashWindow::current());
        QVERIFY(!ConsoleState::instance().loggedOn);
    }

    void anAdministratorGetsTheConsole()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        bool splashShown = false;
        consoletest::whenLogonShown([&](user::LogonWindow *w) {
            SplashWindow *splash = SplashWindow::current();
            splashShown = splash && splash->isVisible();
            if (splash)
                QVERIFY(dialogtesting::saveScreenshot(*splash, QStringLiteral("splash.png")));
            QTest::keyClicks(w->txtLogin(), QStringLiteral("admin"));
            QTest::keyClick(w->txtLogin(), Qt::Key_Tab);
            QTest::keyClicks(w->txtPassword(), QStringLiteral("pw"));
            QTest::keyClick(w->txtPassword(), Qt::Key_Return);
        });
        QVERIFY(wardell::startConsole());
        QVERIFY(splashShown);
        QVERIFY(!SplashWindow::current());
        MdiConsole *w = MdiConsole::instance();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->alertRegistered());
        const ConsoleState &s = ConsoleState::instance();
        QVERIFY(s.loggedOn);
        QCOMPARE(s.administratorId(), f.adminId);
        QVERIFY(s.account && s.account->Validate);
        QCOMPARE(f.logonRows(QStringLiteral("ADMIN")), 1);
        QCOMPARE(f.boxes.count(), 0);

        QPointer<MdiConsole> guard(w);
        w->close();
        QTRY_VERIFY(!guard);
        QCOMPARE(f.logonRows(), 0);
    }
};

QTEST_MAIN(TestConsoleStartup)
#include "tst_consolestartup.moc"
