#include "console/mainwindow/mdiconsole.h"
#include "console/records/console.h"
#include "console/records/consolewindows.h"
#include "consoletesting.h"
#include "controls/commandbar/commandbar.h"
#include "dialogs/cdlg.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

using commandbar::Tool;
using consoletest::ListWindow;
using wardell::MdiConsole;

namespace {

const char *const EditTools[] = {"miNew", "miRemove", "miRefresh", "miProperties",
                                 "tiNew", "tiRemove", "tiRefresh", "tiProperties"};
const char *const WindowTools[] = {"miAccount", "miUserManager", "miUserMonitor", "miConsole",
                                   "tiAccount", "tiUserManager", "tiUserMonitor", "tiConsole"};

Tool *tool(MdiConsole *w, const char *name)
{
    return w->abConsole()->tool(QLatin1String(name));
}

// Clicks a toolbar button with the mouse.
void click(MdiConsole *w, const char *bandName, const char *toolName)
{
    commandbar::Band *band = w->abConsole()->band(QLatin1String(bandName));
    const int at = int(band->tools().indexOf(band->tool(QLatin1String(toolName))));
    auto *bar = qobject_cast<QToolBar *>(band->widget());
    QWidget *button = bar->widgetForAction(band->actions().at(at));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses a menu item as the menu does.
void choose(MdiConsole *w, const char *bandName, const char *toolName)
{
    commandbar::Band *band = w->abConsole()->band(QLatin1String(bandName));
    const int at = int(band->tools().indexOf(band->tool(QLatin1String(toolName))));
    band->actions().at(at)->trigger();
}

MdiConsole *openConsole()
{
    auto *w = new MdiConsole;
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("the console window did not show");
    return w;
}

ListWindow *activeList(MdiConsole *w)
{
    QMdiSubWindow *sub = w->frame()->currentSubWindow();
    return sub ? dynamic_cast<ListWindow *>(sub->widget()) : nullptr;
}

bool editToolsAre(MdiConsole *w, bool enabled)
{
    for (const char *name : EditTools)
        if (tool(w, name)->enabled() != enabled)
            return false;
    return true;
}

// The settings window as a test has it: it records what it was shown.
class SettingsWindow : public wardell::ConsoleWindows
{
public:
    SettingsWindow() { install(this); }
    ~SettingsWindow() override { install(nullptr); }
    void showAccountProperty(wardell::Account &, const QString &Mode) override { modes << Mode; }
    void showSettings(wardell::Console &record) override
    {
        shown = true;
        poll = record.PollInterval;
    }
    QStringList modes;
    bool shown = false;
    qint32 poll = -1;
};

// The user window as a test has it: it records whom it was shown.
class UserWindow : public user::UserWindows
{
public:
    UserWindow() { user::Users::setDialogs(this); }
    bool showUserProperties(user::Users &users, const QString &FormMode) override
    {
        shown << QStringLiteral("%1 %2 %3").arg(FormMode, users.LoginName).arg(users.userid);
        passwords << users.Password;
        return true;
    }
    QStringList shown;
    QStringList passwords;
};

} // namespace

class TestMdiConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void loadsConnected()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        QCOMPARE(w->windowTitle(), QStringLiteral("Admin Console"));
        QCOMPARE(w->objectName(), QStringLiteral("mdiConsole"));
        for (const char *name : {"miConnect", "tiConnect"})
            QCOMPARE(tool(w, name)->caption(), QStringLiteral("&Disconnect"));
        QCOMPARE(tool(w, "tiConnect")->tipText(), QStringLiteral("&Disconnect"));
        QVERIFY(editToolsAre(w, false));
        for (const char *name : WindowTools)
            QVERIFY2(tool(w, name)->enabled(), name);
        QVERIFY(tool(w, "miMainTool")->checked());
        QVERIFY(tool(w, "miActionTool")->checked());
        QVERIFY(tool(w, "siAlerts")->enabled());
        QCOMPARE(tool(w, "siAlerts")->caption(), QStringLiteral(" Alert"));
        QVERIFY(w->alertRegistered());
        QCOMPARE(tool(w, "miTileHorizontal")->caption(), QStringLiteral("Tile &Horizontzal"));
        QCOMPARE(tool(w, "miConsole")->caption(), QStringLiteral("C&onsole "));
        QCOMPARE(tool(w, "tiConsole")->tipText(), QStringLiteral("C&onsole "));
        QCOMPARE(tool(w, "mnuFile")->caption(), QStringLiteral("&File"));
        QCOMPARE(tool(w, "miAbout")->caption(), QStringLiteral("About &Quorvel"));
        QVERIFY(!tool(w, "tiNew")->picture().isNull());
        QCOMPARE(f.boxes.count(), 0);

        // A list window switches the edit tools on; closing it, off.
        click(w, "tbrAction", "tiUserMonitor");
        ListWindow *monitor = activeList(w);
        QVERIFY(monitor);
        QCOMPARE(monitor->count(), 1);
        QVERIFY(editToolsAre(w, true));
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("console.png")));
        commandbar::Band *file = w->abConsole()->band(QStringLiteral("popFile"));
        file->popupMenu(w->mapToGlobal(QPoint(20, 40)));
        QTRY_VERIFY(file->widget()->isVisible());
        QVERIFY(dialogtesting::saveScreenshot(*file->widget(),
                                              QStringLiteral("console-file-menu.png")));
        file->widget()->hide();
        // Shown again, the one window comes forward.
        choose(w, "popAction", "miUserMonitor");
        QCOMPARE(w->frame()->subWindowList().size(), 1);
        w->frame()->closeAllSubWindows();
        QTRY_VERIFY(editToolsAre(w, false));
    }

    void withoutAlertServer_data()
    {
        QTest::addColumn<bool>("withRow");
        QTest::newRow("nobody listens") << true;
        QTest::newRow("no row 2") << false;
    }
    void withoutAlertServer()
    {
        QFETCH(bool, withRow);
        consoletest::Fixture f;
        klaxotest::prepareMachine(f.t);
        if (!withRow)
            f.db().execute(QStringLiteral("DELETE FROM tSettings WHERE nRowID = 2"));
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        QVERIFY(!tool(w, "siAlerts")->enabled());
        QVERIFY(!w->alertRegistered());
        QVERIFY(tool(w, "tiAccount")->enabled());
        QCOMPARE(f.boxes.count(), 0);
    }

    void commandsWithoutAListWindowDoNothing()
    {
        consoletest::Fixture f;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        for (const char *name : {"tiNew", "miRemove", "tiProperties", "miRefresh"})
            w->dispatch(QLatin1String(name), QString());
        // Names compare exactly.
        w->dispatch(QStringLiteral("MIMAINTOOL"), QString());
        w->dispatch(QStringLiteral("ticonnect"), QStringLiteral("&Disconnect"));
        QVERIFY(tool(w, "miMainTool")->checked());
        QCOMPARE(tool(w, "tiConnect")->caption(), QStringLiteral("&Disconnect"));
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.logonRows(), 1);
    }

    void toolbarsShowAndHide()
    {
        consoletest::Fixture f;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        QWidget *main = w->abConsole()->band(QStringLiteral("tbrMain"))->widget();
        QWidget *action = w->abConsole()->band(QStringLiteral("tbrAction"))->widget();
        choose(w, "popToolBar", "miMainTool");
        QVERIFY(!tool(w, "miMainTool")->checked());
        QVERIFY(!main->isVisible());
        QVERIFY(action->isVisible());
        choose(w, "popToolBar", "miMainTool");
        QVERIFY(tool(w, "miMainTool")->checked());
        QVERIFY(main->isVisible());
        choose(w, "popToolBar", "miActionTool");
        QVERIFY(!action->isVisible());
    }

    void disconnectAndConnect()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        click(w, "tbrAction", "tiAccount");
        // The empty account table has said so.
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Couldn't refresh")});
        f.boxes.clear();
        click(w, "tbrMain", "tiConnect");
        QCOMPARE(f.boxes.texts(),
                 QStringList{QStringLiteral("Close all the forms before disconnecting")});
        QCOMPARE(tool(w, "tiConnect")->caption(), QStringLiteral("&Disconnect"));
        w->frame()->closeAllSubWindows();
        QTRY_VERIFY(w->frame()->subWindowList().isEmpty());

        f.boxes.clear();
        click(w, "tbrMain", "tiConnect");
        QCOMPARE(f.logonRows(), 0);
        QCOMPARE(tool(w, "miConnect")->caption(), QStringLiteral("&Connect"));
        QCOMPARE(tool(w, "tiConnect")->tipText(), QStringLiteral("&Connect"));
        for (const char *name : WindowTools)
            QVERIFY2(!tool(w, name)->enabled(), name);
        QVERIFY(editToolsAre(w, false));
        QVERIFY(!tool(w, "siAlerts")->enabled());

        // Cancelled: nothing changes.
        consoletest::logOnWhenAsked(QString());
        click(w, "tbrMain", "tiConnect");
        QCOMPARE(tool(w, "tiConnect")->caption(), QStringLiteral("&Connect"));

        // Someone who is no administrator is refused and leaves no row.
        consoletest::logOnWhenAsked(QStringLiteral("ANN"));
        click(w, "tbrMain", "tiConnect");
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Insufficient privilege")});
        QCOMPARE(f.logonRows(), 0);
        QCOMPARE(tool(w, "tiConnect")->caption(), QStringLiteral("&Connect"));

        f.boxes.clear();
        consoletest::logOnWhenAsked(QStringLiteral("ADMIN"));
        choose(w, "popFile", "miConnect");
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.logonRows(QStringLiteral("ADMIN")), 1);
        QCOMPARE(tool(w, "tiConnect")->caption(), QStringLiteral("&Disconnect"));
        QVERIFY(tool(w, "tiUserMonitor")->enabled());
        QVERIFY(editToolsAre(w, false));
        QVERIFY(tool(w, "siAlerts")->enabled());
    }

    void forcedLogOffClosesTheClient()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        user::Users ann;
        QVERIFY(ann.logOn(QStringLiteral("ANN"), QStringLiteral("pw")).loggedOn);
        klaxotest::Peer client(klaxo.address(), ann.sessionId(), true);
        QCOMPARE(client.command(QStringLiteral("register %1").arg(f.annId)), QStringLiteral("ok"));

        MdiConsole *w = openConsole();
        click(w, "tbrAction", "tiUserMonitor");
        ListWindow *monitor = activeList(w);
        QCOMPARE(monitor->count(), 2);

        // The close box: nothing happens.
        monitor->select(QStringLiteral("ANN"));
        f.boxes.enqueue(pickwell::AnswerCancel);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.logonRows(QStringLiteral("ANN")), 1);
        f.boxes.clear();

        // No: nothing happens.
        monitor->select(QStringLiteral("ANN"));
        f.boxes.enqueue(pickwell::AnswerNo);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Are you sure ?")});
        QCOMPARE(f.boxes.last().caption, pickwell::cdlg::StandardCaption);
        QCOMPARE(f.boxes.last().buttons, int(pickwell::PendrelYesNo));
        QCOMPARE(f.boxes.last().icon, int(pickwell::PendrelCritical));
        QCOMPARE(f.logonRows(QStringLiteral("ANN")), 1);

        // The own row is refused, and nobody is told to close.
        f.boxes.clear();
        monitor->select(QStringLiteral("ADMIN"));
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.boxes.texts(),
                 (QStringList{QStringLiteral("Are you sure ?"),
                              QStringLiteral("Could not perform desired activity")}));
        QCOMPARE(f.logonRows(), 2);

        f.boxes.clear();
        const int fills = monitor->populated;
        monitor->select(QStringLiteral("ANN"));
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Are you sure ?")});
        QCOMPARE(f.logonRows(QStringLiteral("ANN")), 0);
        QCOMPARE(f.logonRows(QStringLiteral("ADMIN")), 1);
        QVERIFY(client.waitForEvent(QStringLiteral("AfterClose")));
        QVERIFY(client.process().waitForFinished(10000));
        QCOMPARE(client.process().exitCode(), 0);
        QCOMPARE(monitor->populated, fills + 1);
        QCOMPARE(monitor->count(), 1);
    }

    // The alert server restarts (on another port): the console registers again by
    // itself, the " Alert" pane shows each state, and a forced log-off reaches the client.
    void alertRegistrationComesBack()
    {
        consoletest::Fixture f;
        auto klaxo = std::make_unique<klaxotest::KlaxoProcess>(f.t);
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        QVERIFY(w->alertRegistered());
        QVERIFY(tool(w, "siAlerts")->enabled());

        klaxo.reset();
        QTRY_VERIFY(!w->alertRegistered());
        QTRY_VERIFY(!tool(w, "siAlerts")->enabled());
        klaxo = std::make_unique<klaxotest::KlaxoProcess>(f.t);
        QTRY_VERIFY_WITH_TIMEOUT(w->alertRegistered(), 30000);
        QVERIFY(tool(w, "siAlerts")->enabled());

        user::Users ann;
        QVERIFY(ann.logOn(QStringLiteral("ANN"), QStringLiteral("pw")).loggedOn);
        klaxotest::Peer client(klaxo->address(), ann.sessionId(), true);
        QCOMPARE(client.command(QStringLiteral("register %1").arg(f.annId)), QStringLiteral("ok"));
        click(w, "tbrAction", "tiUserMonitor");
        activeList(w)->select(QStringLiteral("ANN"));
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Are you sure ?")});
        QVERIFY(client.waitForEvent(QStringLiteral("AfterClose")));
    }

    void forcedLogOffOfAClientThatNeverRegistered()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        user::Users ann;
        QVERIFY(ann.logOn(QStringLiteral("ANN"), QStringLiteral("pw")).loggedOn);
        MdiConsole *w = openConsole();
        click(w, "tbrAction", "tiUserMonitor");
        activeList(w)->select(QStringLiteral("ANN"));
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        // The row goes all the same, and the administrator is told.
        QCOMPARE(f.logonRows(QStringLiteral("ANN")), 0);
        QCOMPARE(f.boxes.texts(), (QStringList{QStringLiteral("Are you sure ?"),
                                               QStringLiteral("Client not available")}));
        QCOMPARE(activeList(w)->count(), 1);
    }

    void removingAnAccount()
    {
        consoletest::Fixture f;
        consoletest::ListWindows lists;
        f.startedAsAdmin();
        wardell::Account &account = *wardell::ConsoleState::instance().account;
        for (const char *name : {"Sales", "Support"}) {
            account.Displayname = QLatin1String(name);
            account.ServerType = 1;
            account.Default = QLatin1String(name) == QLatin1String("Sales");
            wardell::Account::AccountDialogMode = QStringLiteral("Add");
            QVERIFY(account.Save());
        }
        MdiConsole *w = openConsole();
        choose(w, "popAction", "miAccount");
        ListWindow *list = activeList(w);
        QCOMPARE(list->count(), 2);
        list->select(QStringLiteral("Support"));
        f.boxes.enqueue(pickwell::AnswerNo);
        choose(w, "popFile", "miRemove");
        QCOMPARE(list->count(), 2);
        f.boxes.enqueue(pickwell::AnswerCancel); // its close box
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(list->count(), 2);
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(list->count(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tAccount")).toInt(), 1);
        // The default account stays.
        list->select(QStringLiteral("Sales"));
        f.boxes.clear();
        f.boxes.enqueue(pickwell::AnswerYes);
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(f.boxes.texts().last(), QStringLiteral("Could not perform desired activity"));
        QCOMPARE(list->count(), 1);
    }

    void newPropertiesAndSettingsOpenTheirWindows()
    {
        consoletest::Fixture f;
        consoletest::ListWindows lists;
        SettingsWindow windows;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        click(w, "tbrAction", "tiConsole");
        QVERIFY(windows.shown);
        QCOMPARE(windows.poll, 1);
        click(w, "tbrAction", "tiAccount");
        ListWindow *list = activeList(w);
        const int fills = list->populated;
        click(w, "tbrMain", "tiNew");
        QCOMPARE(windows.modes, QStringList{QStringLiteral("Add")});
        QCOMPARE(list->populated, fills + 1);
        click(w, "tbrMain", "tiRefresh");
        QCOMPARE(list->populated, fills + 2);
        // With no row selected, Properties only refills.
        click(w, "tbrMain", "tiProperties");
        QCOMPARE(windows.modes.size(), 1);
    }

    void aUserIsOpenedByIdUnderTheAdministrator()
    {
        consoletest::Fixture f;
        consoletest::ListWindows lists;
        UserWindow windows;
        f.startedAsAdmin();
        MdiConsole *w = openConsole();
        click(w, "tbrAction", "tiUserManager");
        ListWindow *list = activeList(w);
        QCOMPARE(list->count(), 2);
        list->select(QStringLiteral("ANN"));
        click(w, "tbrMain", "tiProperties");
        QCOMPARE(windows.shown, QStringList{QStringLiteral("MOD ANN %1").arg(f.annId)});
        // No password is copied or needed to open another user.
        QCOMPARE(windows.passwords, QStringList{QString()});
        click(w, "tbrMain", "tiNew");
        QCOMPARE(windows.shown.last(), QStringLiteral("ADD ADMIN %1").arg(f.adminId));
        // Users are not removed from the console: Remove only refills.
        const int fills = list->populated;
        click(w, "tbrMain", "tiRemove");
        QCOMPARE(list->populated, fills + 1);
        QCOMPARE(f.boxes.count(), 0);
    }

    void exitEndsTheRun()
    {
        consoletest::Fixture f;
        klaxotest::KlaxoProcess klaxo(f.t);
        f.startedAsAdmin();
        user::Users ann;
        QVERIFY(ann.logOn(QStringLiteral("ANN"), QStringLiteral("pw")).loggedOn);
        klaxotest::Peer client(klaxo.address(), ann.sessionId());
        MdiConsole *w = openConsole();
        // Registered: work assigned to the administrator reaches the console.
        QCOMPARE(client.command(QStringLiteral("start %1").arg(f.adminId)), QStringLiteral("ok"));
        QPointer<MdiConsole> guard(w);
        click(w, "tbrMain", "tiExit");
        QTRY_VERIFY(!guard);
        QCOMPARE(f.logonRows(QStringLiteral("ADMIN")), 0);
        QVERIFY(!wardell::ConsoleState::instance().user);
        QVERIFY(client.command(QStringLiteral("start %1").arg(f.adminId))
                    .startsWith(QStringLiteral("error 5002")));
        QCOMPARE(f.boxes.count(), 0);
    }
};

QTEST_MAIN(TestMdiConsole)
#include "tst_mdiconsole.moc"
