#include "console/mainwindow/listwindowhost.h"
#include "console/records/account.h"
#include "console/records/consolestate.h"
#include "console/windows/consoleforms.h"
#include "console/windows/frmuser.h"
#include "console/windows/frmusermonitor.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "tests/support/eventturn.h"
#include "user/dialogs/tests/userwindowtesting.h"
#include "user/dialogs/userpropertieswindow.h"
#include "user/dialogs/userwindows.h"
#include "user/logonrows.h"
#include "user/tests/userfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using dialogtesting::whenShown;
using user::UserPropertiesWindow;
using wardell::frmUser;
using wardell::frmUserMonitor;

namespace {

// The main window's side of the list windows, as they leave it.
struct Host : wardell::ListWindowHost
{
    bool editTools = false;
    bool removeOn = false;
    void EnableEditTools(bool flag) override { editTools = removeOn = flag; }
    void disableRemove() override { removeOn = false; }
};

QStringList rowsOf(rowlane::ListViewCtrl *list)
{
    QStringList rows;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const rowlane::ListItem row = list->ListItems().Item(i);
        rows << QStringList{row.Key(), row.Text(), row.Tag().toString(), row.SubItems(1)}.join(
            QLatin1Char('|'));
    }
    return rows;
}

// Every column of every row, after the row's key.
QStringList cellsOf(rowlane::ListViewCtrl *list)
{
    QStringList rows;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const rowlane::ListItem row = list->ListItems().Item(i);
        QStringList cells{row.Key(), row.Text()};
        for (int c = 1; c < list->ColumnHeaders().Count(); ++c)
            cells << row.SubItems(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QPoint centreOfRow(rowlane::ListViewCtrl *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

// True when what `act` does opens a modal window (which is then closed).
bool opensAWindow(const std::function<void()> &act)
{
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    act();
    testsupport::awaitPostedEvents();
    return opened;
}

} // namespace

class TestListWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        user::UserWindows::install();
    }
    void cleanupTestCase() { user::Users::setDialogs(nullptr); }

    void monitorListsTheLogOnsAfresh()
    {
        usertest::Fixture f;
        // The console's one connection, which the user log works on.
        wardell::ConsoleState::instance().connection = f.t.shared();
        pickwell::ScriptedAnswers boxes;
        Host host;
        frmUserMonitor monitor(f.t.shared(), &host);
        monitor.show();
        // Nobody logged on: an empty list and no message.
        monitor.activated();
        QCOMPARE(monitor.list()->ListItems().Count(), 0);
        QVERIFY(host.editTools);

        user::LogonRows::add(f.db(), QStringLiteral("ADMIN"), QStringLiteral("DESK1"), 1);
        user::LogonRows::add(f.db(), QStringLiteral("BOB"), QStringLiteral("DESK7"), 12);
        f.addOtherLogon(QStringLiteral("ANN"), 14);
        QStringList expected;
        int position = 0;
        for (const auto &row : f.db().query(QStringLiteral("SELECT * FROM tuserlogcontrol")))
            expected << QStringList{QString::number(++position) + QLatin1Char('C'),
                                    row.text(QStringLiteral("sUserLoginName")),
                                    row.text(QStringLiteral("nUserId")),
                                    row.text(QStringLiteral("sMachineName"))}
                            .join(QLatin1Char('|'));
        monitor.activated();
        QCOMPARE(rowsOf(monitor.list()), expected);
        QVERIFY(!monitor.list()->ListItems().Item(1).SubItems(2).isEmpty());

        // The selected log-on carries its session.
        monitor.list()->setSelectedItem(monitor.list()->ListItems().Item(3));
        QVERIFY(monitor.selectedLogon());
        QCOMPARE(monitor.selectedLogon()->UserName, QStringLiteral("ANN"));
        QVERIFY(!monitor.selectedLogon()->SessionKey.isEmpty());
        // No action on Enter or a double-click.
        QTest::keyClick(monitor.list(), Qt::Key_Return);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(dialogtesting::saveScreenshot(monitor, QStringLiteral("usermonitor.png")));

        // Refilled from a fresh user log: a log-off shows at the next refill.
        f.db().execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE nUserId = 12"));
        monitor.Populate();
        QCOMPARE(monitor.list()->ListItems().Count(), 2);
        monitor.close();
        QVERIFY(!host.editTools);
        wardell::ConsoleState::instance().clear();
    }

    // Every user, disabled ones too, in login-name order; a row opens in the
    // user properties window by its id and the list is refilled afterwards.
    void managerListsTheUsersAndOpensThemById()
    {
        usertest::Fixture f;
        pickwell::ScriptedAnswers boxes;
        auto admin =
            userwindowtesting::loggedOn(f, QStringLiteral("BOSS"), QStringLiteral("boss-pw"), true);
        QVERIFY(admin);
        const qint32 bob = f.add(QStringLiteral("BOB"), QStringLiteral("bob-pw"), false, true);
        const qint32 ann = f.add(QStringLiteral("ANN"), QStringLiteral("ann-pw"));
        QVERIFY(bob && ann);
        Host host;
        frmUser manager(*admin, &host);
        manager.resize(900, 300);
        manager.show();
        QVERIFY(QTest::qWaitForWindowActive(&manager));
        QCOMPARE(manager.windowTitle(), QStringLiteral("User Manager"));
        manager.activated();
        QVERIFY(host.editTools);
        QVERIFY(!host.removeOn);
        auto *list = manager.list();
        const auto row = [](int position, const QString &login, qint32 id, const QString &first) {
            return QStringList{QString::number(position) + QLatin1Char('A'), login, first,
                               QStringLiteral("Last ") + login, QString::number(id)}
                .join(QLatin1Char('|'));
        };
        QCOMPARE(cellsOf(list),
                 (QStringList{
                     row(1, QStringLiteral("ANN"), ann, QStringLiteral("First ANN")),
                     row(2, QStringLiteral("BOB"), bob, QStringLiteral("First BOB")),
                     row(3, QStringLiteral("BOSS"), admin->userid, QStringLiteral("First BOSS"))}));
        // The id column is there to find the user again, never to be seen.
        QCOMPARE(list->columnWidth(3), 0);

        // With no row selected, Enter and a double-click do nothing.
        list->setFocus();
        QVERIFY(!opensAWindow([&] { QTest::keyClick(list, Qt::Key_Return); }));
        QVERIFY(!opensAWindow([&] {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               QPoint(20, list->viewport()->height() - 5));
        }));
        QCOMPARE(manager.selectedUserId(), 0);

        // The disabled user opens too; what is saved shows at once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 1));
        QCOMPARE(manager.selectedUserId(), bob);
        QVERIFY(dialogtesting::saveScreenshot(manager, QStringLiteral("usermanager.png")));
        bool shown = false;
        whenShown<UserPropertiesWindow>([&](UserPropertiesWindow *w) {
            shown = true;
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(w->FormMode(), QStringLiteral("MOD"));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("BOB"));
            QVERIFY(w->chkDisabled()->isChecked());
            QVERIFY(w->txtPassword()->text().isEmpty());
            userwindowtesting::retype(w->txtFName(), QStringLiteral("Robert"));
            userwindowtesting::click(w->cmdOk());
            QVERIFY(!w->isVisible());
        });
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(shown);
        QCOMPARE(list->ListItems().Count(), 3);
        QCOMPARE(list->ListItems().Item(2).SubItems(1), QStringLiteral("ROBERT"));
        QCOMPARE(admin->LoginName, QStringLiteral("BOSS"));

        // A double-click on a row opens that user; Escape leaves it as it was.
        shown = false;
        whenShown<UserPropertiesWindow>([&](UserPropertiesWindow *w) {
            shown = true;
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(w->txtLogin()->text(), QStringLiteral("ANN"));
            userwindowtesting::retype(w->txtLName(), QStringLiteral("Other"));
            userwindowtesting::press(Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 0));
        QVERIFY(shown);
        QCOMPARE(list->ListItems().Item(1).SubItems(2), QStringLiteral("Last ANN"));
        QCOMPARE(boxes.count(), 0);

        // A user gone since the list was filled is said to be gone; the list is refilled.
        f.db().execute(QStringLiteral("DELETE FROM tUserDetails WHERE nUserId = ?"), {ann});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 0));
        QCOMPARE(manager.selectedUserId(), ann);
        QVERIFY(!opensAWindow([&] { QTest::keyClick(list, Qt::Key_Return); }));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QString::number(ann)));
        QCOMPARE(list->ListItems().Count(), 2);
        manager.close();
        QVERIFY(!host.editTools);
    }

    void theMainWindowGetsThemByNameAndTheyRefillOnActivation()
    {
        usertest::Fixture f;
        wardell::ConsoleState::instance().connection = f.t.shared();
        pickwell::ScriptedAnswers boxes;
        user::LogonRows::add(f.db(), QStringLiteral("ADMIN"), QStringLiteral("DESK1"), 1);
        Host host;
        wardell::ConsoleForms forms;
        QVERIFY(!forms.create(QStringLiteral("frmNothing"), host));
        QMdiArea area;
        area.resize(900, 500);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QWidget *monitor = forms.create(QStringLiteral("frmUserMonitor"), host);
        QVERIFY(monitor);
        auto *child = dynamic_cast<wardell::ConsoleChild *>(monitor);
        QVERIFY(child);
        QCOMPARE(child->formName(), QStringLiteral("frmUserMonitor"));
        QMdiSubWindow *frame = area.addSubWindow(monitor);
        frame->show();
        area.setActiveSubWindow(frame);
        QTRY_VERIFY(host.editTools);
        auto *list = static_cast<frmUserMonitor *>(monitor)->list();
        QCOMPARE(list->ListItems().Count(), 1);
        QVERIFY(!child->selectedRow());
        list->setSelectedItem(list->ListItems().Item(1));
        const auto row = child->selectedRow();
        QVERIFY(row);
        QCOMPARE(row->text, QStringLiteral("ADMIN"));
        QCOMPARE(row->tag, QStringLiteral("1"));
        QCOMPARE(row->columns.size(), 3);
        QVERIFY(!row->sessionKey.isEmpty());
        frame->close();
        QVERIFY(!host.editTools);

        // The user manager, on the console's administrator.
        QVERIFY(!forms.create(QStringLiteral("frmUser"), host));
        wardell::ConsoleState::instance().user =
            userwindowtesting::loggedOn(f, QStringLiteral("BOSS"), QStringLiteral("boss-pw"), true);
        std::unique_ptr<QWidget> manager(forms.create(QStringLiteral("frmUser"), host));
        QVERIFY(dynamic_cast<frmUser *>(manager.get()));
        QCOMPARE(dynamic_cast<wardell::ConsoleChild *>(manager.get())->formName(),
                 QStringLiteral("frmUser"));
        wardell::ConsoleState::instance().clear();
    }

    // Each list window opens in the main window's frame at the size it was
    // designed at, never as a bare title bar.
    void listWindowsOpenAtTheirDesignedSize()
    {
        usertest::Fixture f;
        wardell::ConsoleState::instance().connection = f.t.shared();
        pickwell::ScriptedAnswers boxes;
        wardell::ConsoleState::instance().user =
            userwindowtesting::loggedOn(f, QStringLiteral("BOSS"), QStringLiteral("boss-pw"), true);
        wardell::ConsoleState::instance().account = std::make_shared<wardell::Account>();
        wardell::ConsoleState::instance().account->Connect(f.t.shared());
        Host host;
        wardell::ConsoleForms forms;
        QMdiArea area;
        area.resize(900, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        for (const char *name : {"frmAccount", "frmUserMonitor", "frmUser"}) {
            QWidget *window = forms.create(QLatin1String(name), host);
            QVERIFY2(window, name);
            QMdiSubWindow *frame = area.addSubWindow(window);
            frame->show();
            area.setActiveSubWindow(frame);
            QVERIFY2(window->width() >= 600 && window->height() >= 250,
                     qPrintable(QStringLiteral("%1 opened at %2x%3")
                                    .arg(QLatin1String(name))
                                    .arg(window->width())
                                    .arg(window->height())));
            frame->close();
        }
        wardell::ConsoleState::instance().clear();
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
