#include "client/core/messagewindow.h"
#include "client/core/reportlauncher.h"
#include "client/core/sessionlibrary.h"
#include "client/core/tests/recordinglibrary.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/runtimetools.h"
#include "mainwindowtesting.h"
#include "server/alerts/cmyclassproxy.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using mainwindowtest::Client;

namespace {

// Records its log-off and its release.
template <class Library>
std::shared_ptr<Library> library(QStringList &log, const QString &name, long failWith = 0)
{
    return std::make_shared<Library>(log, name, failWith, true);
}

class Launcher : public pendrel::ReportLauncher
{
public:
    explicit Launcher(QStringList &log) : m_log(log) {}
    void setDBConnection(std::shared_ptr<platform::db::Database> db) override
    {
        m_log << (db ? "DBConnection" : "DBConnection nothing");
    }
    void LaunchReports(const QString &owner) override { m_log << "LaunchReports " + owner; }
    void ShutDownReports() override { m_log << "ShutDownReports"; }

private:
    QStringList &m_log;
};

// A message window that may hold unsent text.
class Draft : public pendrel::MessageWindow
{
public:
    bool unsaved = true;
    bool closed = false;
    bool holdsUnsavedText() const override { return unsaved; }
    void open(pendrel::Message &) override {}
    void hideWindow() override {}
    void closeWindow() override { closed = true; }
    QString bodyText() const override { return {}; }
    void setBodyText(const QString &) override {}
    void setEditorView(EditorView) override {}
    void setEditorFont(const QString &) override {}
    void setAddress(Field, const QString &) override {}
    void setSubject(const QString &) override {}
    QString caption() const override { return {}; }
    void setCaption(const QString &) override {}
    void setReadOnly(const QString &) override {}
    void setMultiReply(const QString &) override {}
    void setAttachmentListVisible(bool) override {}
    QString AddFile(const QString &) override { return {}; }
    void DeleteFile(const QString &) override {}
};

int logonRows(clienttest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    return shown;
}

const QStringList KeptWhenLoggedOff = {"mnuFile",  "mnuEdit", "mnuView",  "mnuAction",
                                       "mnuTools", "mnuHelp", "miFClose", "miFLogIn"};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startFails_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("no connection") << false << false;
        QTest::newRow("log-on cancelled") << true << true;
    }

    void startFails()
    {
        QFETCH(bool, database);
        QFETCH(bool, cancel);
        Client c(database);
        c.logon.cancel = cancel;
        QVERIFY(!c.start());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shownWindows().isEmpty());
        QCOMPARE(c.logon.shown, cancel ? 1 : 0);
        QVERIFY(!pendrel::client().ClientConnection);
    }

    void startShowsTheFrameWithItsBars()
    {
        Client c;
        QVERIFY(c.start());
        mainwindow::mdiPendrel &main = c.main();
        QVERIFY(main.isVisible());
        QCOMPARE(main.windowTitle(), QStringLiteral("Quorvel"));
        QTRY_VERIFY(c.log.contains("AfterConnect"));
        QCOMPARE(c.log.mid(0, 2), (QStringList{"setApp", "AfterConnect"}));
        QTRY_VERIFY(!main.splash());
        QVERIFY(c.browser->pane->isVisible());
        QVERIFY(main.menuBar()->isVisible());
        QCOMPARE(main.menuBar()->actions().size(), 6);
        QVERIFY(c.ab().band("tbrFile")->widget()->isVisible());
        QVERIFY(main.statusBar()->isVisible());
        QCOMPARE(logonRows(c.f), 1);
        main.resize(1000, 600);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialogtest::saveScreenshot(&main, QStringLiteral("mainwindow.png"));
        c.ab().band("mnuFile")->popupMenu(main.mapToGlobal(QPoint(10, 30)));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible()) {
                dialogtest::saveScreenshot(menu, QStringLiteral("mainwindow-file-menu.png"));
                menu->close();
            }
    }

    // At the client's design size the Standard toolbar shows every tool; none is left
    // behind the bar's extension button.
    void theStandardToolbarFitsTheDesignSize()
    {
        Client c;
        QVERIFY(c.start());
        mainwindow::mdiPendrel &main = c.main();
        QTRY_VERIFY(!main.splash());
        main.resize(760, 550);
        auto *bar = qobject_cast<QToolBar *>(c.ab().band("tbrFile")->widget());
        QVERIFY(bar);
        QTRY_COMPARE(main.width(), 760);
        const auto hidden = [bar] {
            QStringList tools;
            for (QAction *a : bar->actions())
                if (!a->isSeparator())
                    if (QWidget *w = bar->widgetForAction(a); !w || !w->isVisible())
                        tools << a->text();
            return tools;
        };
        // The bar lays its tools out in turns after the resize.
        QTRY_VERIFY2(hidden().isEmpty(), qPrintable(hidden().join(QStringLiteral(", ")) +
                                                    QStringLiteral(" behind the extension; bar "
                                                                   "%1 wide")
                                                        .arg(bar->width())));
        dialogtest::saveScreenshot(&main, QStringLiteral("mainwindow-design-size.png"));
    }

    void withoutABrowserTheWorkingAreaStaysEmpty()
    {
        Client c;
        pendrel::BrowserPane::setFactory(nullptr);
        QVERIFY(c.start());
        QTRY_VERIFY(!c.main().splash());
        QVERIFY(c.main().frmBody().widget()->isVisible());
        c.f.boxes().clear();
        c.click("miAReply");
        c.click("miTContavo");
        c.click("tbriReports");
        QCOMPARE(c.f.boxes().texts(),
                 (QStringList{"The browser window is not part of this client yet",
                              "The address book is not part of this client yet",
                              "The report launcher is not part of this client yet"}));
        c.main().resize(1000, 600);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("mainwindow-empty.png"));
    }

    void closeRunsItsStepsInOrder()
    {
        QStringList steps; // outlives the client's libraries
        Client c;
        QVERIFY(c.start());
        pendrel::ReportLauncher::setFactory([&steps] { return std::make_unique<Launcher>(steps); });
        c.main().StartReports();
        // The owner is the login name, which the parameter controls compare.
        QVERIFY(!c.f.app().User->LoginName.isEmpty());
        QCOMPARE(steps,
                 (QStringList{"DBConnection",
                              QStringLiteral("LaunchReports %1").arg(c.f.app().User->LoginName)}));
        steps.clear();
        pendrel::client().Contavo = library<clienttest::RecordingAddressBook>(steps, "Contavo");
        c.f.app().KnowledgeBase =
            library<clienttest::RecordingKnowledgeBase>(steps, "KnowledgeBase");
        c.f.app().Template = library<clienttest::RecordingTemplates>(steps, "Template");
        c.f.app().Klaxo = std::make_shared<klaxo::CMyClassProxy>(); // its server is unreachable
        mainwindow::frmProgress::instance().show();
        auto *about = new mainwindow::frmAbout;
        about->show();
        pendrel::client().ClientConnection->begin(); // left open
        c.f.boxes().clear();

        c.main().close();
        QCOMPARE(steps, (QStringList{"ShutDownReports", "DBConnection nothing", "Contavo",
                                     "KnowledgeBase released", "Template released"}));
        QCOMPARE(c.f.boxes().count(), 0);
        QVERIFY(!c.f.app().Klaxo);
        // The open transaction was rolled back before the log-on row went.
        QCOMPARE(logonRows(c.f), 0);
        QVERIFY(!pendrel::client().ClientConnection);
        QVERIFY(!pendrel::client().CurrentApplication);
        QVERIFY(!mainwindow::frmProgress::loaded() ||
                !mainwindow::frmProgress::loaded()->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shownWindows().isEmpty());
        pendrel::ReportLauncher::setFactory(nullptr);
        pendrel::client().Contavo.reset();
        pendrel::client().CurrentApplication = &c.f.app();
    }

    void forcedCloseLeavesTheAlertServerAlone()
    {
        Client c;
        QVERIFY(c.start());
        const auto proxy = std::make_shared<klaxo::CMyClassProxy>();
        c.f.app().Klaxo = proxy;
        c.main().ClosedByAdmin = true;
        c.main().close();
        QCOMPARE(c.f.app().Klaxo, proxy);
        QCOMPARE(logonRows(c.f), 0);
        pendrel::client().CurrentApplication = &c.f.app();
    }

    void closeEndsAtAFailureItCannotPassOver()
    {
        QStringList steps; // outlives the client's libraries
        Client c;
        QVERIFY(c.start());
        pendrel::client().Contavo = library<clienttest::RecordingAddressBook>(steps, "Contavo", 13);
        c.f.boxes().clear();
        c.main().close();
        QCOMPARE(c.f.boxes().texts(), QStringList{"Contavo failed"});
        // The user's row and the connection stay: the sequence ended at the address book.
        QCOMPARE(logonRows(c.f), 1);
        QVERIFY(pendrel::client().ClientConnection);
        pendrel::client().Contavo.reset();
        pendrel::client().ClientConnection.reset();
    }

    void logOffThenLogOn()
    {
        Client c;
        QVERIFY(c.start());
        QTRY_VERIFY(c.log.contains("AfterConnect"));
        mainwindow::addRapidReplyTool(c.ab(), 1, "First");
        mainwindow::addRapidReplyTool(c.ab(), 2, "Second");
        c.ab().band("StatusBar")->tool("Count")->setCaption("3 Items");
        QPointer<mainwindow::frmAbout> about = new mainwindow::frmAbout;
        about->show();
        c.log.clear();

        QTest::keyClick(&c.main(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(c.tool("miFLogIn")->visible());
        QVERIFY(!c.tool("miFLogOff")->visible());
        for (commandbar::Tool *t : c.ab().tools())
            QCOMPARE(t->enabled(), KeptWhenLoggedOff.contains(t->name()));
        QVERIFY(c.ab().band("miARapidReply")->tools().isEmpty());
        QVERIFY_THROWS_EXCEPTION(platform::ComError, c.ab().tool("RapidReply1"));
        QVERIFY(c.ab().band("StatusBar")->tool("Count")->caption().isEmpty());
        QVERIFY(c.log.contains("ClearScreen"));
        QVERIFY(c.log.contains("FolderCaption Not Logged in"));
        QVERIFY(c.log.contains("FolderTabs 0"));
        QCOMPARE(logonRows(c.f), 0);
        QTRY_VERIFY(!about);
        QVERIFY(c.main().isVisible());
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("mainwindow-logged-off.png"));

        // A refused log-in changes nothing.
        c.logon.cancel = true;
        c.log.clear();
        c.click("miFLogIn");
        QVERIFY(c.tool("miFLogIn")->visible());
        QVERIFY(!c.tool("miAReply")->enabled());
        QVERIFY(c.log.isEmpty());

        c.logon.cancel = false;
        const int shown = c.logon.shown;
        // The about box was active when it closed.
        c.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.main()));
        QTest::keyClick(&c.main(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(c.logon.shown, shown + 1);
        QVERIFY(!c.tool("miFLogIn")->visible());
        QVERIFY(c.tool("miFLogOff")->visible());
        for (commandbar::Tool *t : c.ab().tools())
            QVERIFY2(t->enabled(), qPrintable(t->name()));
        QCOMPARE(c.log, (QStringList{"FolderTabs 1", "AfterConnect", "System AGENT"}));
        QCOMPARE(logonRows(c.f), 1);
    }

    // A column chooser switched off (hidden) is unloaded by the log-off too, and
    // its close unchecks the main window's two tools.
    void logOffUnloadsHiddenWindows()
    {
        Client c;
        QVERIFY(c.start());
        QPointer<clientdialogs::frmColumns> chooser = &c.main().columnChooser();
        chooser->show();
        for (const char *name : {"miVColumns", "tbrscolumns"})
            c.tool(name)->setChecked(true);
        chooser->hide();
        c.click("miFLogOff");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
        for (const char *name : {"miVColumns", "tbrscolumns"})
            QVERIFY2(!c.tool(name)->checked(), name);
    }

    void logOffAsksAboutUnsentText()
    {
        Client c;
        QVERIFY(c.start());
        Draft draft;
        c.f.boxes().enqueue(pickwell::AnswerCancel); // its close box
        c.click("miFLogOff");
        QCOMPARE(c.f.boxes().count(), 1);
        QVERIFY(!draft.closed);
        QCOMPARE(logonRows(c.f), 1);
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerNo);
        c.click("miFLogOff");
        QCOMPARE(c.f.boxes().count(), 1);
        QVERIFY(c.f.boxes().last().text.contains("neither sent nor saved"));
        QVERIFY(!draft.closed);
        QVERIFY(c.tool("miFLogOff")->visible());
        QCOMPARE(logonRows(c.f), 1);

        c.f.boxes().enqueue(pickwell::AnswerYes);
        c.click("miFLogOff");
        QVERIFY(draft.closed);
        QCOMPARE(logonRows(c.f), 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
