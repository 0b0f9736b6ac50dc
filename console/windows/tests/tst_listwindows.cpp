#include "console/records/consolestate.h"
#include "console/windows/consoleforms.h"
#include "console/windows/frmusermonitor.h"
#include "console/windows/listwindowhost.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "user/logonrows.h"
#include "user/tests/userfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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

} // namespace

class TestListWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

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

    void theMainWindowGetsThemByNameAndTheyRefillOnActivation()
    {
        usertest::Fixture f;
        wardell::ConsoleState::instance().connection = f.t.shared();
        pickwell::ScriptedAnswers boxes;
        user::LogonRows::add(f.db(), QStringLiteral("ADMIN"), QStringLiteral("DESK1"), 1);
        Host host;
        wardell::ConsoleForms forms(&host);
        QVERIFY(!forms.create(QStringLiteral("frmNothing")));
        QMdiArea area;
        area.resize(900, 500);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QWidget *monitor = forms.create(QStringLiteral("frmUserMonitor"));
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
        wardell::ConsoleState::instance().clear();
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
