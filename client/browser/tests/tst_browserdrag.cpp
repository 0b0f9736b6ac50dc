// Drags in the browser window as a person makes them: on a virtual X display of the
// test's own, the display's pointer pressed on a mail row or a view's node, moved and
// released over the target, so each drag runs Qt's own drag loop (offscreen, Qt ends a
// drag at once). Mail dropped on another user is assigned to him; a private view
// dropped on "Public" is made public.
#include "client/browser/browsershared.h"
#include "client/browser/tests/browserclient.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "tests/support/desktop.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>

namespace {

testsupport::Desktop *desk = nullptr;

// The real window with the assignment, a command of its own, recorded.
struct AssignRecorder : browser::frmBody
{
    using frmBody::frmBody;
    QList<qint32> assigned;
    void UserMessageAssign(qint32 id) override { assigned << id; }
};

QTreeWidgetItem *keyed(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, browser::KeyRole).toString() == key)
            return *it;
    return nullptr;
}

QTreeWidgetItem *named(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QPoint onScreen(QWidget *widget, QPoint at)
{
    return widget->mapToGlobal(at);
}

// The pointer pressed at `from`, moved in small steps to `to` and released there, by
// the display's own input while the test's event loop, and the drag's, turn.
void dragWithThePointer(QProcess &pointer, QPoint from, QPoint to)
{
    const auto move = [](QStringList &args, QPoint p) {
        args << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
             << QStringLiteral("sleep") << QStringLiteral("0.05");
    };
    QStringList args;
    move(args, from);
    args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
         << QStringLiteral("0.3");
    for (int i = 1; i <= 12; ++i)
        move(args, from + (to - from) * i / 12);
    // A last move over the target, so it hears the drag arrive before the release.
    args << QStringLiteral("sleep") << QStringLiteral("0.3");
    move(args, to + QPoint(1, 0));
    args << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
         << QStringLiteral("1");
    pointer.setProcessEnvironment(desk->environment());
    pointer.start(QStringLiteral("xdotool"), args);
}

// A Client with the assignment recorded.
browsertest::Client::Setup recording()
{
    browsertest::Client::Setup setup;
    setup.make = [](pendrel::MainFrame &main) { return std::make_unique<AssignRecorder>(main); };
    return setup;
}

} // namespace

class TestBrowserDrag : public QObject
{
    Q_OBJECT

private slots:
    void mailDraggedOntoAnotherUserIsAssignedToHim()
    {
        browsertest::Client c(recording());
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, 0);
        c.f.addMail(40, 30, 1, 0, 0, QStringLiteral("Order 77"));
        QVERIFY(c.start());
        auto &b = static_cast<AssignRecorder &>(*c.body);
        // The users set opens the unassigned mail.
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tUsers")));
        rowlane::ListViewCtrl *list = b.LvMessages();
        QTRY_COMPARE(list->ListItems().Count(), 1);
        list->setSelectedItem(list->ListItems().Item(1));
        QTreeWidget *tree = b.TvFolderList();
        QTreeWidgetItem *target = keyed(tree, QString::number(other) + QLatin1Char('A'));
        QVERIFY(target);
        QVERIFY(keyed(tree, QString::number(me) + QLatin1Char('A')));

        const QPoint row = list->visualRect(list->viewIndexOfRow(0, 8)).center();
        QProcess pointer;
        dragWithThePointer(pointer, onScreen(list->viewport(), row),
                           onScreen(tree->viewport(), tree->visualItemRect(target).center()));
        QTRY_COMPARE_WITH_TIMEOUT(b.assigned, QList<qint32>{other}, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(pointer.state(), QProcess::NotRunning, 10000);
        QCOMPARE(pointer.exitCode(), 0);
        QVERIFY(!b.dropHighlight());
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-drag-mail.png"));
    }

    void aPrivateViewDraggedOntoPublicIsMadePublic()
    {
        browsertest::Client::Setup setup;
        setup.publicView = false;
        browsertest::Client c(setup);
        const qint32 me = c.f.userId();
        c.f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, "
                                        "nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, "
                                        "sDescription) VALUES (5, 'Mine', 0, ?, 'Messages', '', "
                                        "'[]', ' Messages.Attachments Greater Than 0', "
                                        "'With files')"),
                         {me});
        c.f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, "
                                        "nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, "
                                        "sDescription) VALUES (6, 'Shared', 1, ?, 'Messages', "
                                        "'', '[]', '', 'All mail')"),
                         {me});
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QTreeWidget *tree = b.TvFolderList();
        QTreeWidgetItem *view = named(tree, QStringLiteral("Mine"));
        QTreeWidgetItem *pub = named(tree, QStringLiteral("Public"));
        QVERIFY(view && pub);
        QCOMPARE(view->parent()->text(0), QStringLiteral("Private"));

        QProcess pointer;
        dragWithThePointer(pointer, onScreen(tree->viewport(), tree->visualItemRect(view).center()),
                           onScreen(tree->viewport(), tree->visualItemRect(pub).center()));
        QTRY_COMPARE_WITH_TIMEOUT(
            c.f.value(QStringLiteral("SELECT nViewType FROM tViewHeader WHERE nViewId = 5"))
                .toInt(),
            1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(pointer.state(), QProcess::NotRunning, 10000);
        QCOMPARE(pointer.exitCode(), 0);
        QTRY_VERIFY(named(tree, QStringLiteral("Mine")));
        QTreeWidgetItem *moved = named(tree, QStringLiteral("Mine"));
        QCOMPARE(moved->parent(), named(tree, QStringLiteral("Public")));
        QCOMPARE(moved->parent()->child(moved->parent()->childCount() - 1), moved);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-drag-view.png"));
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    testsupport::Desktop display(dir.filePath(QStringLiteral("desktop")));
    if (!display.isUp()) {
        std::fprintf(stderr, "No virtual display: %s\n", qPrintable(display.failure()));
        return 1;
    }
    desk = &display;
    // This process's windows on that display, through Qt's X platform.
    const QProcessEnvironment env = display.environment();
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
    for (const char *name : {"WAYLAND_DISPLAY", "QT_ACCESSIBILITY", "AT_SPI_BUS_ADDRESS",
                             "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"})
        qunsetenv(name);
    QApplication app(argc, argv);
    TestBrowserDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserdrag.moc"
