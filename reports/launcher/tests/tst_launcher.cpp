#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/iconmenu/iconmenustyle.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/components/components.h"
#include "platform/style/colours.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "reports/controls/reportparametercontrol.h"
#include "reports/engine/reportrowsread.h"
#include "reports/engine/tests/reportfixture.h"
#include "reports/launcher/clsrptlauncher.h"
#include "reports/launcher/frmparams.h"
#include "reports/launcher/frmrptlauncher.h"
#include "reports/launcher/launcherstate.h"
#include "reports/viewer/cgazetto.h"
#include "reports/viewer/frmgazetto.h"
#include "reports/viewer/frmmdigazetto.h"
#include "reports/viewer/gazettoclass.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

using lofrano::clsRptLauncher;
using lofrano::frmParams;
using lofrano::frmRptLauncher;
using testsupport::TestDatabase;

namespace {

template <typename W> W *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Runs `act` once the catalogue is up, then closes it.
void withCatalogue(clsRptLauncher &launcher, std::function<void(frmRptLauncher *)> act)
{
    QTimer::singleShot(0, [&launcher, act] {
        frmRptLauncher *w = launcher.window();
        QVERIFY(w && w->isVisible());
        act(w);
        w->CloseLauncher();
    });
    launcher.LaunchReports(QStringLiteral("carol"));
}

void select(frmRptLauncher *w, const QString &name)
{
    rowlane::ListViewCtrl *lvw = w->lvwReports();
    auto &items = lvw->ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Text() == name) {
            const QRect r = lvw->visualRect(lvw->viewIndexOfRow(i - 1));
            QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, r.center());
            return;
        }
    QFAIL(qPrintable(name));
}

bool enabled(frmRptLauncher *w, const char *tool)
{
    return w->ab()->tool(QString::fromLatin1(tool))->enabled();
}

void clickCheck(rowlane::FListView *list, const QString &text)
{
    rowlane::ListViewCtrl *lvw = list->ListViewCtrl();
    auto &items = lvw->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        if (items.Item(i).Text() != text)
            continue;
        QStyleOptionViewItem opt;
        opt.initFrom(lvw->viewport());
        opt.rect = lvw->visualRect(lvw->viewIndexOfRow(i - 1));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            lvw->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, lvw);
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, box.center());
        return;
    }
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        platform::style::keepWindowsOnScreen();
        lofrano::registerLauncherParts();
        // The viewer in this process, where the test can look at its windows;
        // tst_gazettoprogram reaches the viewer program.
        platform::Components::registerFactory(
            gazetto::progId(), [] { return std::unique_ptr<QObject>(new gazetto::cGazetto); });
    }

    void commandsFollowTheRow()
    {
        TestDatabase t;
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [](frmRptLauncher *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Report Launcher"));
            QCOMPARE(w->lvwReports()->ListItems().Count(), 17);
            select(w, "Average Time To Close A Thread");
            QVERIFY(enabled(w, "tbrpreview") && enabled(w, "mnupreview"));
            QVERIFY(!enabled(w, "tbrparameter") && !enabled(w, "mnuparameter"));
            select(w, "Open Threads By Owner");
            QVERIFY(!enabled(w, "tbrpreview"));
            QVERIFY(enabled(w, "tbrparameter"));
            dialogtesting::saveScreenshot(*w, QStringLiteral("lofrano-launcher.png"));
        });
    }

    void bothWindowsDrawTheirMenusWithIcons()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        auto drawn = [](QMainWindow *w, const char *popup, const QString &shot) {
            auto *menus = w->findChild<pulldex::uctlPulldex *>();
            QVERIFY(menus);
            QVERIFY(menus->SubClass());
            QVERIFY(menus->SysMenu());
            QCOMPARE(menus->hwnd(), w);
            QCOMPARE(menus->BackColor(), qint32(platform::style::SuiteBgr));
            auto *ab = w->findChild<commandbar::CommandBar *>();
            auto *file = qobject_cast<QMenu *>(ab->band(QString::fromLatin1(popup))->widget());
            QVERIFY(file);
            file->popup(w->mapToGlobal(QPoint(8, 24)));
            QTRY_VERIFY(file->isVisible());
            // Each item is drawn from a record of the icon menus.
            for (QAction *a : file->actions()) {
                const pulldex::MenuRecord record = menus->recordOf(a);
                QVERIFY2(record && record->MenuName() == a->text(), qPrintable(a->text()));
            }
            QVERIFY(dynamic_cast<pulldex::IconMenuStyle *>(file->style()));
            dialogtesting::saveScreenshot(*file, shot);
            file->close();
        };
        withCatalogue(launcher, [drawn](frmRptLauncher *w) {
            drawn(w, "popfile", QStringLiteral("lofrano-launcher-file-menu.png"));
            select(w, "Open Threads By Owner");
            QTimer::singleShot(0, [drawn] {
                frmParams *p = openWindow<frmParams>();
                QVERIFY(p);
                drawn(p, "popfile", QStringLiteral("lofrano-parameters-file-menu.png"));
                p->close();
            });
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
        });
    }

    // The parameter screen is as large as its control and bars need, once they are laid
    // out, and opens whole on its screen.
    void theParameterScreenFitsItsControlAndTheScreen()
    {
        TestDatabase t;
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [](frmRptLauncher *w) {
            select(w, "Open Threads By Owner");
            QTimer::singleShot(0, [] {
                frmParams *p = openWindow<frmParams>();
                QVERIFY(p);
                QWidget *face = p->centralWidget();
                QWidget *control = face->findChild<QWidget *>(QStringLiteral("MyControl"));
                QVERIFY(control);
                QVERIFY2(face->rect().contains(control->geometry()),
                         qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                        .arg(control->geometry().bottom())
                                        .arg(control->geometry().right())
                                        .arg(face->height())
                                        .arg(face->width())));
                QLabel *caption = face->findChild<QLabel *>(QStringLiteral("lblcaption"));
                QVERIFY(caption && caption->geometry().bottom() < control->y());
                QVERIFY(p->screen()->availableGeometry().contains(p->frameGeometry()));
                dialogtesting::saveScreenshot(*p, QStringLiteral("lofrano-parameters.png"));
                p->close();
            });
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
        });
    }

    void theBarsAreHiddenAndShownByTheirCaptions()
    {
        TestDatabase t;
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [](frmRptLauncher *w) {
            commandbar::Band *menu = w->ab()->band(QStringLiteral("menu"));
            commandbar::Band *tools = w->ab()->band(QStringLiteral("tbrreports"));
            // Right-clicks on an empty stretch of a bar; the chosen entry is clicked.
            auto toggle = [w](commandbar::Band *on, const QString &entry, bool tickedBefore) {
                QWidget *bar = on->widget();
                // What a right-click on the bar's empty end gives the bar.
                const QPoint at(bar->width() - 4, bar->height() / 2);
                QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
                QApplication::sendEvent(bar, &click);
                QMenu *toggles = nullptr;
                QTRY_VERIFY((toggles = w->findChild<QMenu *>(QStringLiteral("barToggles"))) &&
                            toggles->isVisible());
                QStringList entries;
                QAction *chosen = nullptr;
                for (QAction *a : toggles->actions()) {
                    entries.append(a->text());
                    if (a->text() == entry)
                        chosen = a;
                }
                QCOMPARE(entries, (QStringList{"Menu bar", "Tool bar"}));
                QVERIFY(chosen && chosen->isChecked() == tickedBefore);
                dialogtesting::saveScreenshot(*toggles, QStringLiteral("lofrano-bar-toggles.png"));
                QTest::mouseClick(toggles, Qt::LeftButton, {},
                                  toggles->actionGeometry(chosen).center());
                QTRY_VERIFY(!w->findChild<QMenu *>(QStringLiteral("barToggles")));
            };
            toggle(tools, QStringLiteral("Tool bar"), true);
            QVERIFY(!tools->visible() && !tools->widget()->isVisible());
            QVERIFY(menu->widget()->isVisible());
            toggle(menu, QStringLiteral("Tool bar"), false);
            QVERIFY(tools->visible() && tools->widget()->isVisible());
            toggle(tools, QStringLiteral("Menu bar"), true);
            QVERIFY(!menu->visible() && !menu->widget()->isVisible());
            toggle(tools, QStringLiteral("Menu bar"), false);
            QVERIFY(menu->widget()->isVisible());
        });
    }

    void enterDoubleClickAndHeaderRunTheEnabledCommand()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [](frmRptLauncher *w) {
            select(w, "Average Time To Close A Thread");
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
            gazetto::frmMdiGazetto *frame = gazetto::frmMdiGazetto::current();
            QVERIFY(frame);
            QCOMPARE(frame->mdiArea()->subWindowList().size(), 1);
            auto *report = qobject_cast<gazetto::frmGazetto *>(
                frame->mdiArea()->subWindowList().first()->widget());
            QCOMPARE(report->windowTitle(), QStringLiteral("Average Time To Close A Thread"));
            QCOMPARE(report->CrystalReport1().pageCount(), 1);
            // A control row: the parameter screen, by Enter, double click and header click.
            select(w, "Open Threads By Owner");
            int screens = 0;
            for (int how = 0; how < 3; ++how) {
                QTimer::singleShot(0, [&screens] {
                    frmParams *p = openWindow<frmParams>();
                    QVERIFY(p);
                    QCOMPARE(p->windowTitle(), QStringLiteral("Specify Parameters"));
                    QCOMPARE(p->lblcaption()->text(), QStringLiteral("Open Threads By Owner"));
                    ++screens;
                    p->close();
                });
                if (how == 0) {
                    QTest::keyClick(w->lvwReports(), Qt::Key_Return);
                } else if (how == 1) {
                    rowlane::ListViewCtrl *lvw = w->lvwReports();
                    const QRect r = lvw->visualRect(lvw->currentIndex());
                    QTest::mouseDClick(lvw->viewport(), Qt::LeftButton, {}, r.center());
                } else {
                    bool cancel = false;
                    emit w->flvReports()->ColumnClick(nullptr, &cancel);
                }
            }
            QCOMPARE(screens, 3);
        });
    }

    void unknownControlAndDuplicateNames()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        t.db().execute("INSERT INTO treports (report_name, report_control, crystal_report_name, "
                       "report_control_exists) VALUES ('Nowhere', 'reports.Nothing', "
                       "'OpenThreadsByOwner.rpt', 1), ('Twice', 'reports.CustomersByOwner', "
                       "'OpenThreadsByOwner.rpt', 1), ('Twice', 'reports.CustomersByOwner', "
                       "'OpenThreadsByOwner.rpt', 1)");
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [&answers](frmRptLauncher *w) {
            select(w, "Nowhere");
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
            QVERIFY(!openWindow<frmParams>());
            QCOMPARE(answers.count(), 1);
            QCOMPARE(answers.last().icon, 2);
            select(w, "Twice");
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
            QVERIFY(!openWindow<frmParams>());
            QCOMPARE(answers.texts().last(),
                     QStringLiteral("Duplicate records found for same erport name"));
        });
    }

    // Any team member can write the catalogue: a name that leaves the report
    // folder or leads to a pipe or a device is refused with a message, and
    // neither a screen nor the viewer waits on it.
    void catalogueNamesOutsideTheFolderOrOfNoFileAreRefused()
    {
        pickwell::ScriptedAnswers answers;
        QTemporaryDir dir;
        const QString before = qEnvironmentVariable("QUORVEL_REPORTS_DIR");
        qputenv("QUORVEL_REPORTS_DIR", QFile::encodeName(dir.path()));
        const auto restore =
            qScopeGuard([before] { qputenv("QUORVEL_REPORTS_DIR", QFile::encodeName(before)); });
        for (const char *pipe : {"Pipe.rpt", "AvgTimeToCloseAThread.rpt"})
            QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QString::fromLatin1(pipe))).constData(),
                             0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Zero.rpt"))));
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        t.db().execute("DELETE FROM treports");
        t.db().execute("INSERT INTO treports (report_name, report_control, crystal_report_name, "
                       "report_control_exists, sql_query) VALUES "
                       "('Absolute', 'reports.CustomersByOwner', '/etc/passwd', 1, NULL), "
                       "('Up', 'reports.CustomersByOwner', '../OpenThreadsByOwner.rpt', 1, NULL), "
                       "('Pipe', 'reports.CustomersByOwner', 'Pipe.rpt', 1, NULL), "
                       "('Zero', 'reports.CustomersByOwner', 'Zero.rpt', 1, NULL), "
                       "('Direct pipe', NULL, 'AvgTimeToCloseAThread.rpt', 0, 'nStatus')");
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [&answers](frmRptLauncher *w) {
            const QList<std::pair<QString, QString>> rows{
                {"Absolute", "a file name in the report folder"},
                {"Up", "a file name in the report folder"},
                {"Pipe", "no regular file"},
                {"Zero", "outside the report folder"},
                {"Direct pipe", "no regular file"}};
            for (const auto &[name, why] : rows) {
                const int shown = answers.count();
                select(w, name);
                QTest::keyClick(w->lvwReports(), Qt::Key_Return);
                QCOMPARE(answers.count(), shown + 1);
                QVERIFY2(answers.texts().last().contains(QLatin1String("cannot be opened: ")) &&
                             answers.texts().last().contains(why),
                         qPrintable(answers.texts().last()));
                QCOMPARE(answers.last().icon, 2);
                QVERIFY(!openWindow<frmParams>());
                QVERIFY(!gazetto::frmMdiGazetto::current());
            }
        });
    }

    void viewOpensTheOwnersThreads()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        withCatalogue(launcher, [](frmRptLauncher *w) {
            select(w, "Open Threads By Owner");
            QTimer::singleShot(0, [] {
                frmParams *p = openWindow<frmParams>();
                QVERIFY(p);
                sumtrel::ReportParameterControl *c = p->MyControl();
                // carol is the owner: ticked already; gina is ticked by hand.
                QCOMPARE(c->choice().users, QList<qint64>{3});
                clickCheck(c->usersList(), "gina");
                dialogtesting::saveScreenshot(*p, QStringLiteral("lofrano-parameters.png"));
                emit p->ab()->toolClick(p->ab()->tool(QStringLiteral("tbrparamsview")));
                emit p->ab()->toolClick(p->ab()->tool(QStringLiteral("popfileview")));
                gazetto::frmMdiGazetto *frame = gazetto::frmMdiGazetto::current();
                QVERIFY(frame);
                auto *viewer = qobject_cast<gazetto::cGazetto *>(p->viewer());
                QVERIFY(viewer);
                QCOMPARE(viewer->count(), 2);
                gazetto::frmGazetto *report = viewer->window(1);
                QVERIFY(report->CrystalReport1().reportFileName().endsWith(
                    QLatin1String("reports/definitions/OpenThreadsByOwner.rpt")));
                QCOMPARE(report->windowTitle(), QStringLiteral("Open Threads By Owner"));
                const reports::ReportPage page = report->CrystalReport1().pages().page(0);
                QStringList heads, titles;
                for (const reports::PageItem &item : page.items) {
                    if (item.role == reports::PageItem::GroupHead)
                        heads.append(item.text);
                    if (item.role == reports::PageItem::Title)
                        titles.append(item.text);
                }
                QCOMPARE(titles, QStringList{"Open threads by owner"});
                QCOMPARE(heads, QStringList({"Owner: carol", "Owner: gina"}));
                dialogtesting::saveScreenshot(*frame, QStringLiteral("gazetto-open-threads.png"));
                // Print is for a later release.
                pickwell::ScriptedAnswers answers;
                emit p->ab()->toolClick(p->ab()->tool(QStringLiteral("tbrparamsprint")));
                QCOMPARE(answers.texts().last(),
                         QStringLiteral("To be implemented in future release "));
                p->close();
            });
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
        });
    }

    // A read the database holds up is ended by a log-off (the launcher shut down under
    // the screen), by Cancel or by Exit: nothing reaches the viewer, no box is shown,
    // the screen closes or stays usable, and the read's thread lets go by itself.
    void aReadUnderWayIsCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("log-off") << "log-off";
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Exit") << "Exit";
    }
    void aReadUnderWayIsCancelled()
    {
        QFETCH(QString, how);
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        // On PostgreSQL another program holds the rows the report reads, so the read
        // is held up on its thread. On SQLite nothing holds a reader up; the cancel is
        // still seen first, as it was asked for before the read's end was posted.
        const auto blocker = t.openAnother();
        if (TestDatabase::onPostgres()) {
            blocker->begin();
            blocker->execute(QStringLiteral("LOCK TABLE tThread IN ACCESS EXCLUSIVE MODE"));
        }
        clsRptLauncher launcher;
        launcher.setDBConnection(t.shared());
        bool checked = false;
        withCatalogue(launcher, [&](frmRptLauncher *w) {
            select(w, "Open Threads By Owner");
            QTimer::singleShot(0, [&] {
                frmParams *p = openWindow<frmParams>();
                QVERIFY(p);
                // View lets pending events run before it reads: interrupt once it reads.
                std::function<void()> interrupt = [&, p] {
                    if (!p->reading()) {
                        QTimer::singleShot(0, interrupt);
                        return;
                    }
                    QVERIFY(p->cmdCancel()->isVisible());
                    // Whole inside the window, below the control, not cut off.
                    QVERIFY(p->centralWidget()->rect().contains(p->cmdCancel()->geometry()));
                    QVERIFY(!p->ab()->tool(QStringLiteral("tbrparamsview"))->enabled());
                    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
                    dialogtesting::saveScreenshot(*p, QStringLiteral("lofrano-reading.png"));
                    if (how == QLatin1String("log-off"))
                        launcher.ShutDownReports();
                    else if (how == QLatin1String("Cancel"))
                        QTest::mouseClick(p->cmdCancel(), Qt::LeftButton);
                    else
                        emit p->ab()->toolClick(p->ab()->tool(QStringLiteral("tbrparamsexit")));
                };
                QTimer::singleShot(0, interrupt);
                emit p->ab()->toolClick(p->ab()->tool(QStringLiteral("tbrparamsview")));
                QVERIFY(!p->reading());
                QVERIFY(!p->viewer());
                QVERIFY(!QApplication::overrideCursor());
                QVERIFY(!p->cmdCancel()->isVisible());
                QCOMPARE(p->isVisible(), how == QLatin1String("Cancel"));
                QVERIFY(p->ab()->tool(QStringLiteral("tbrparamsview"))->enabled());
                checked = true;
                p->close();
            });
            QTest::keyClick(w->lvwReports(), Qt::Key_Return);
        });
        QVERIFY(checked);
        QVERIFY(answers.texts().isEmpty());
        if (blocker->inTransaction())
            blocker->rollback();
        reports::ReportRowsRead::waitForThreads();
        lofrano::launcher().connection.reset();
    }

    void viewRefusesAnInvalidDate()
    {
        pickwell::ScriptedAnswers answers;
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        frmParams screen;
        lofrano::launcher().connection = t.shared();
        screen.setControlName(QStringLiteral("reports.ThreadClosedByOwnerByDate"));
        screen.setRptName(QStringLiteral("ThreadClosed.rpt"));
        screen.setReportName(QStringLiteral("/nowhere/ThreadClosed.rpt"));
        screen.build();
        // The box holds a date's ten characters, no more.
        screen.MyControl()->fromBox()->setText(QStringLiteral("01/01/2024') or ('1'='1"));
        QCOMPARE(screen.MyControl()->fromBox()->text(), QStringLiteral("01/01/2024"));
        screen.MyControl()->fromBox()->setText(QStringLiteral("13/45/2024"));
        screen.ViewReport();
        QCOMPARE(answers.texts().last(), QStringLiteral("Date is invalid"));
        QVERIFY(!screen.viewer());
        lofrano::launcher().connection.reset();
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
