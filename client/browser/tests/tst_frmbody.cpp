#include "client/browser/alerthookup.h"
#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/replytemplates.h"
#include "client/mainwindow/tooldispatch.h"
#include "connection/connectionobj.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/mailedit/uctlmailedit.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"
#include "server/alerts/alertregistration.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/tempregistry.h"
#include "user/users.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

namespace style = platform::style;

namespace {

struct Templates : mainwindow::ReplyTemplates
{
    QVariantList ids;
    QStringList names;
    bool Disconnect() override { return true; }
    QVariantList TemplateIds() override { return ids; }
    QStringList TemplateNames() override { return names; }
    void setId(qint32) override {}
    bool Fetch() override { return true; }
    QString Text() override { return {}; }
};

// The client on a fresh database with its real browser window, logged on
// as AGENT by a scripted logon.
struct Client
{
    clienttest::Fixture f;
    testsupport::TempRegistry registry;
    clienttest::ScriptedLogon logon;
    browser::frmBody *body = nullptr;
    mainwindow::ClientFrame frame;

    Client()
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
        QTest::qWait(30);
        return true;
    }
    mainwindow::mdiPendrel &main() { return *frame.mainWindow(); }
    commandbar::Tool *statusTool(const QString &name)
    {
        return main().ab().band(QStringLiteral("StatusBar"))->tool(name);
    }
};

QStringList headerTexts(rowlane::ListViewCtrl *list)
{
    QStringList texts;
    for (int i = 1; i <= list->ColumnHeaders().Count(); ++i)
        texts << list->ColumnHeaders().Item(i).Text();
    return texts;
}

// A public view, so the views set opens its Inbox after a rebuild.
void addPublicView(clienttest::Fixture &f)
{
    f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, nOwnerId, "
                                  "sBaseObject, sSql, sSqlValues, sMaskSql, sDescription) VALUES "
                                  "(5, 'Everything', 1, ?, 'Messages', '', '[]', '', 'All mail')"),
                   {f.userId()});
}

// A saved view whose condition the view library accepts again on save.
void addView(clienttest::Fixture &f, qint32 id, const QString &name, qint32 type, qint32 owner)
{
    f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, nOwnerId, "
                                  "sBaseObject, sSql, sSqlValues, sMaskSql, sDescription) VALUES "
                                  "(?, ?, ?, ?, 'Messages', '', '[]', "
                                  "' Messages.Attachments Greater Than 0', 'With files')"),
                   {id, name, type, owner});
}

QTreeWidgetItem *nodeNamed(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Types a new label into the tree's editor and presses Enter.
void typeLabel(QTreeWidget *tree, const QString &text)
{
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : tree->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

class TestFrmBody : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void savedViewCommands()
    {
        Client c;
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        addView(c.f, 5, QStringLiteral("Mine"), 0, me);
        addView(c.f, 6, QStringLiteral("Shared"), 1, me);
        addView(c.f, 7, QStringLiteral("X"), 1, other);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QTreeWidget *tree = b.TvFolderList();
        tree->setFocus();
        pickwell::ScriptedAnswers answers;
        const auto rows = [&](const QString &where) {
            return c.f.db()
                .queryFirst(QStringLiteral("SELECT COUNT(*) AS n FROM tViewHeader WHERE ") + where)
                ->toInt(QStringLiteral("n"));
        };
        commandbar::Band *views = c.main().ab().band(QStringLiteral("RtclkViews"));

        // The tools follow the selected node.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        QVERIFY(views->tool(QStringLiteral("RtclkMove"))->enabled());
        QVERIFY(views->tool(QStringLiteral("RtclkRename"))->enabled());
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        QVERIFY(!views->tool(QStringLiteral("RtclkMove"))->enabled());
        QVERIFY(views->tool(QStringLiteral("RtclkDeleteView"))->enabled());
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Inbox")));
        QVERIFY(!views->tool(QStringLiteral("RtclkRename"))->enabled());
        QVERIFY(!c.main().ab().tool(QStringLiteral("miEDelete"))->enabled());
        // Rename never starts on a system folder.
        b.RenameView();
        QVERIFY(!tree->viewport()->findChild<QLineEdit *>());

        // No to the question changes nothing.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        answers.enqueue(pickwell::AnswerNo);
        b.DeleteView();
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("Are you sure to Delete"));
        QCOMPARE(rows(QStringLiteral("nViewId > 0")), 3);
        QVERIFY(nodeNamed(tree, QStringLiteral("Mine")));

        // Another user's public view: nothing is deleted, and the user is told.
        answers.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        answers.enqueue(pickwell::AnswerYes);
        b.DeleteView();
        QCOMPARE(answers.count(), 2);
        QVERIFY2(answers.last().text.contains(QLatin1String("nothing was deleted")),
                 qPrintable(answers.last().text));
        QCOMPARE(rows(QStringLiteral("nViewId = 7")), 1);
        QVERIFY(nodeNamed(tree, QStringLiteral("X")));

        // A refused rename keeps the label: a name taken, and another user's view.
        answers.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Shared"));
        QTRY_VERIFY(answers.count() > 0);
        QTRY_VERIFY(nodeNamed(tree, QStringLiteral("Mine")));
        QCOMPARE(rows(QStringLiteral("sName = 'Mine'")), 1);
        answers.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Taken"));
        QTRY_COMPARE(answers.count(), 1);
        QVERIFY(answers.last().text.contains(QLatin1String("was not renamed")));
        QVERIFY(nodeNamed(tree, QStringLiteral("X")));
        QCOMPARE(rows(QStringLiteral("sName = 'X' AND nViewId = 7")), 1);

        // An accepted rename stores the name and puts the node last under Private.
        answers.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Renamed"));
        QTRY_COMPARE(rows(QStringLiteral("sName = 'Renamed' AND nViewId = 5")), 1);
        QVERIFY2(answers.count() == 0, qPrintable(answers.texts().join(QLatin1Char('|'))));
        QVERIFY(nodeNamed(tree, QStringLiteral("Renamed")));
        QCOMPARE(c.f.app().ViewCollection.Item(QStringLiteral("5A"))->Name(),
                 QStringLiteral("Renamed"));

        // Move puts the view last under Public.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Renamed")));
        b.MoveView();
        QCOMPARE(answers.count(), 0);
        QTreeWidgetItem *moved = nodeNamed(tree, QStringLiteral("Renamed"));
        QVERIFY(moved);
        QCOMPARE(moved->parent()->text(0), QStringLiteral("Public"));
        QCOMPARE(moved->parent()->indexOfChild(moved), moved->parent()->childCount() - 1);
        QCOMPARE(rows(QStringLiteral("nViewId = 5 AND nViewType = 1")), 1);

        // Deleting a view that is not shown leaves the Inbox's list.
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Shared")));
        answers.enqueue(pickwell::AnswerYes);
        b.DeleteView();
        QCOMPARE(rows(QStringLiteral("nViewId = 6")), 0);
        QVERIFY(!nodeNamed(tree, QStringLiteral("Shared")));
        QVERIFY(!c.f.app().ViewCollection.Item(QStringLiteral("6A")));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-views.png"));
    }

    void loadBuildsColumnsBarsAndHeaders()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        auto &columns = b.LvMessages()->ColumnHeaders();
        QCOMPARE(columns.Count(), 17);
        QCOMPARE(headerTexts(b.LvMessages()),
                 (QStringList{"", "", "", "", "ThreadId", "MessageId", "ReferenceMessageId", "From",
                              "Subject", "&To", "&Cc", "&Bcc", "ReplyTo", "DateOfReceipt",
                              "DateOfSend", "Status", "Account"}));
        QCOMPARE(columns.Item(1).Width(), 0.0f);
        for (const char *hidden : {"Cc", "Bcc", "ReplyTo", "DateOfReceipt", "DateOfSend", "Status"})
            QCOMPARE(columns.Item(QLatin1String(hidden)).Width(), 0.0f);
        QCOMPARE(columns.Item(QStringLiteral("To")).Width(), 2500.0f);
        QCOMPARE(columns.Item(QStringLiteral("Subject")).Width(), 4500.0f);
        QCOMPARE(headerTexts(b.LvThreads()),
                 (QStringList{"", " Age", "ThreadId", "Description", "OpenDate", "CloseDate",
                              "Status", "Account"}));
        commandbar::Band *bar = b.folderBar().band(QStringLiteral("bFolderList"));
        QStringList tools;
        for (commandbar::Tool *t : bar->tools())
            tools << t->name() + QLatin1Char('=') + t->caption();
        QCOMPARE(tools, (QStringList{"tViews=Views", "tSep1=", "tUsers=Users",
                                     "tSep2=", "tReports=Graphs"}));
        QCOMPARE(b.headerLabel(0)->text(), QStringLiteral("From:"));
        QCOMPARE(b.headerLabel(3)->text(), QStringLiteral("Cc:"));
        QVERIFY(b.UctlMailEdit1()->Locked());
        QVERIFY(b.fraMessages()->isVisible());
        QVERIFY(!b.fraThreads()->isVisible());
    }

    void afterConnectOpensTheInbox()
    {
        Client c;
        auto templates = std::make_shared<Templates>();
        templates->ids = {12, 5, 9};
        templates->names = {"Thanks", "Refund", "Later"};
        c.f.app().Template = templates;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 1, me);
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QVERIFY2(!b.setupFailure(),
                 qPrintable(b.setupFailure() ? b.setupFailure()->description : QString()));
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("\\\\AGENT\\Messages\\Inbox"));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 2);
        QCOMPARE(c.statusTool("Count")->caption(), QStringLiteral("2 Items"));
        QCOMPARE(c.main().ab().tool(QStringLiteral("miFLogOff"))->caption(),
                 QStringLiteral("Log Off AGENT"));
        QCOMPARE(b.TvFolderList()->currentItem()->text(0), QStringLiteral("Inbox"));
        QCOMPARE(b.TvFolderList()->topLevelItem(0)->text(0), QStringLiteral("AGENT"));
        commandbar::Band *rapid = c.main().ab().band(QStringLiteral("miARapidReply"));
        QStringList names;
        for (commandbar::Tool *t : rapid->tools())
            names << QStringLiteral("%1 %2 %3").arg(t->id()).arg(t->name(), t->tag().toString());
        QCOMPARE(names,
                 (QStringList{"1001 RapidReply12 1", "1002 RapidReply5 2", "1003 RapidReply9 3"}));
        // A second activation sets nothing up again.
        b.AfterConnect();
        QCOMPARE(rapid->count(), 3);
        QCOMPARE(b.TvFolderList()->topLevelItemCount(), 3); // System, Public, Private
        QCOMPARE(b.TvFolderList()->topLevelItem(1)->child(0)->text(0),
                 QStringLiteral("Everything"));
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-messages.png"));
        // Log off and on: one set of tools again, and the Inbox open.
        c.main().dispatch().OnToolClick(c.main().ab().tool(QStringLiteral("miFLogOff")));
        QCOMPARE(b.TvFolderList()->topLevelItemCount(), 0);
        QCOMPARE(rapid->count(), 0);
        c.main().dispatch().OnToolClick(c.main().ab().tool(QStringLiteral("miFLogIn")));
        QCOMPARE(rapid->count(), 3);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 2);
        QCOMPARE(b.TvFolderList()->currentItem()->text(0), QStringLiteral("Inbox"));
        c.main().resize(700, 480);
        QTest::qWait(30);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-messages-small.png"));
    }

    void noTemplatesAndAFailingStepKeepTheStepsBefore()
    {
        Client c;
        c.f.db().execute(QStringLiteral("DROP TABLE tViewHeader"));
        c.f.app().setShowErrorMessages(false);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QVERIFY(b.setupFailure());
        QCOMPARE(b.setupFailure()->step, browsercore::SetupStep::SystemView);
        QVERIFY(b.setup().done().contains(browsercore::SetupStep::UserList));
        QVERIFY(!b.setup().done().contains(browsercore::SetupStep::RapidReplies));
        QCOMPARE(b.TvFolderList()->topLevelItemCount(), 0);
        QCOMPARE(c.main().ab().band(QStringLiteral("miARapidReply"))->count(), 0);
    }

    void previewFollowsTheLastClick()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me, 0, QStringLiteral("First"));
        c.f.addMail(41, 30, 1, me, 0, QStringLiteral("Second"));
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        auto &rows = b.LvMessages()->ListItems();
        QCOMPARE(rows.Count(), 2);
        // After the fetch the first message is shown.
        const QString first = b.headerLabel(6)->text();
        QVERIFY(!first.isEmpty());
        const rowlane::ListItem other =
            rows.Item(1).Key() == QLatin1String("40A") ? rows.Item(2) : rows.Item(1);
        const rowlane::ListItem same = other == rows.Item(1) ? rows.Item(2) : rows.Item(1);
        emit b.LvMessages()->ItemClick(same);
        emit b.LvMessages()->ItemClick(other);
        QVERIFY(b.tmrDisplayMessageBody().isActive());
        QTRY_VERIFY(!b.tmrDisplayMessageBody().isActive());
        const QString shown = b.headerLabel(6)->text();
        QCOMPARE(shown, other.Key() == QLatin1String("40A") ? QStringLiteral("First")
                                                            : QStringLiteral("Second"));
        QCOMPARE(b.UctlMailEdit1()->Text().trimmed(),
                 QStringLiteral("Body of %1").arg(other.Key().chopped(1)));
        // The same row again starts nothing.
        emit b.LvMessages()->ItemClick(other);
        QVERIFY(!b.tmrDisplayMessageBody().isActive());
    }

    void threadModeAndGraphs()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 2, me, 40);
        c.f.addMail(42, 30, 1, me, 41);
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        b.setMessageChoosen(false);
        QVERIFY(b.fraThreads()->isVisible());
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("\\\\AGENT\\Threads\\Inbox"));
        QCOMPARE(b.LvThreads()->ListItems().Count(), 1);
        rowlane::ListItem thread = b.LvThreads()->ListItems().Item(1);
        thread.setSelected(true);
        b.LvThreads()->setSelectedItem(thread);
        emit b.LvThreads()->ItemClick(thread);
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        QTreeWidgetItem *root = b.TvMessages()->topLevelItem(0);
        QVERIFY(root->text(0).endsWith(QStringLiteral("~40~0")));
        QCOMPARE(root->child(0)->text(0).section(QLatin1Char('~'), 1), QStringLiteral("41~40"));
        QCOMPARE(root->child(0)->child(0)->text(0).section(QLatin1Char('~'), 1),
                 QStringLiteral("42~41"));
        QVERIFY(root->child(0)->child(0)->isExpanded() || root->child(0)->isExpanded());
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-threads.png"));
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tReports")));
        QVERIFY(b.fraReports()->isVisible());
        QVERIFY(!b.fraThreads()->isVisible());
        QCOMPARE(b.TvFolderList()->topLevelItem(0)->text(0), QStringLiteral("Graphs"));
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-graphs.png"));
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tUsers")));
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("\\\\AGENT\\Threads\\UnAssigned"));
    }

    void layoutClampsAndStays()
    {
        Client c;
        QVERIFY(c.start(QSize(1200, 800)));
        browser::frmBody &b = *c.body;
        const int width = style::toTwips(b.width());
        float x = 25;
        b.sizeControlsVer(x);
        QCOMPARE(int(x), 3000);
        x = 1e6f;
        b.sizeControlsVer(x);
        QCOMPARE(int(x), width - 1500);
        float y = 0;
        b.SizeControlsHor(y);
        QCOMPARE(int(y), 1000);
        y = 1e6f;
        b.SizeControlsHor(y);
        QCOMPARE(int(y), style::toTwips(b.height()) - 1000);
        x = 4000;
        b.sizeControlsVer(x);
        y = 3000;
        b.SizeControlsHor(y);
        const QList<int> before = c.body->findChild<QSplitter *>("imgSplitterVer")->sizes();
        for (int i = 0; i < 10; ++i) {
            c.main().resize(1200, 800 + (i % 2));
            QTest::qWait(5);
        }
        QCOMPARE(b.folderPaneWidth(), 4000);
        QCOMPARE(b.messageListHeight(), 3000);
        QCOMPARE(c.body->findChild<QSplitter *>("imgSplitterVer")->sizes().first(), before.first());
        b.setPreviewPane(false);
        QVERIFY(!b.UctlMailEdit1()->isVisible());
        b.setPreviewPane(true);
        QVERIFY(b.UctlMailEdit1()->isVisible());
        QCOMPARE(b.messageListHeight(), 3000);
        QCOMPARE(c.body->findChild<QSplitter *>("imgSplitterHor")->sizes().first(),
                 style::toPixels(3000));
        // On a window narrower than 4500 the pane is the window's width less 1500.
        c.main().resize(250, 500);
        QTest::qWait(20);
        x = 25;
        b.sizeControlsVer(x);
        const int narrow = style::toTwips(b.width());
        QCOMPARE(int(x), narrow < 4500 ? narrow - 1500 : 3000);
    }

    void onlyThePreviewRecoloursItsHeader()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        const QColor pane = style::paneColour();
        auto headerColour = [&] { return b.picPaneHeader1()->grab().toImage().pixelColor(2, 2); };
        QCOMPARE(headerColour(), pane);
        b.UctlMailEdit1()->GetCurrentControl()->setFocus();
        QTest::qWait(20);
        QCOMPARE(headerColour(), QApplication::palette().color(QPalette::Highlight));
        QCOMPARE(b.headerLabel(0)->palette().color(QPalette::WindowText), QColor(Qt::white));
        b.TvFolderList()->setFocus();
        QTest::qWait(20);
        QCOMPARE(headerColour(), pane);
        QCOMPARE(b.headerLabel(4)->palette().color(QPalette::WindowText), QColor(Qt::black));
        // A right click on the close buttons does nothing.
        QTest::mouseClick(b.fbPaneHeaderClose(), Qt::RightButton);
        QTest::mouseClick(b.fbFolderClose(), Qt::RightButton);
        QVERIFY(b.PreviewPane());
        QVERIFY(b.FolderList());
        QTest::mouseClick(b.fbPaneHeaderClose(), Qt::LeftButton);
        QVERIFY(!b.PreviewPane());
        QTest::mouseClick(b.fbFolderClose(), Qt::LeftButton);
        QVERIFY(!b.FolderList());
    }

    void alertsWithoutAServerDisableKlaxo()
    {
        Client c;
        c.f.db().execute(QStringLiteral("DELETE FROM tSettings WHERE nRowID = 2"));
        c.f.boxes().clear();
        QVERIFY(c.start());
        QVERIFY(!c.statusTool("Klaxo")->enabled());
        QCOMPARE(c.f.boxes().count(), 0);
        QVERIFY(!c.body->setupFailure());
        c.f.db().execute(QStringLiteral("INSERT INTO tSettings (nRowID, Parameter1, Parameter2) "
                                        "VALUES (2, 'bad host; rm -rf', 0)"));
        QVERIFY(!c.body->alerts().CreateAlert(c.f.app()));
        QVERIFY(!browser::isHostName(QStringLiteral("bad host; rm -rf")));
        QVERIFY(browser::isHostName(QStringLiteral("mail-server.example")));
        QVERIFY(browser::isHostName(QStringLiteral("127.0.0.1")));
    }

    // The alert server restarts: the client registers again by itself and "Klaxo"
    // shows each state; a call of the new server reaches the client.
    void alertRegistrationComesBack()
    {
        Client c;
        klaxotest::prepareMachine(c.f.t);
        auto server = std::make_unique<klaxotest::KlaxoProcess>(c.f.t);
        QVERIFY(c.start());
        QVERIFY(c.body->alerts().registration().registered());
        QVERIFY(c.statusTool("Klaxo")->enabled());
        QVERIFY(c.f.app().Klaxo);

        server.reset();
        QTRY_VERIFY(!c.body->alerts().registration().registered());
        QVERIFY(!c.statusTool("Klaxo")->enabled());
        QVERIFY(!c.f.app().Klaxo);
        server = std::make_unique<klaxotest::KlaxoProcess>(c.f.t);
        QTRY_VERIFY_WITH_TIMEOUT(c.body->alerts().registration().registered(), 30000);
        QVERIFY(c.statusTool("Klaxo")->enabled());
        QVERIFY(c.f.app().Klaxo);

        c.f.boxes().clear();
        klaxo::CMyClassProxy colleague;
        colleague.connectToServer(
            server->address(),
            klaxotest::logOn(c.f.db(), c.f.addUser(QStringLiteral("COLLEAGUE"))));
        colleague.StartTask(c.f.userId());
        QTRY_COMPARE(c.f.boxes().count(), 1);
        QCOMPARE(c.f.boxes().texts(), QStringList{"New mail has arrived"});
    }

    void alertsFromARealServer()
    {
        Client c;
        klaxotest::prepareMachine(c.f.t);
        klaxotest::KlaxoProcess server(c.f.t);
        QVERIFY(c.start());
        QVERIFY(c.statusTool("Klaxo")->enabled());
        c.f.boxes().clear();
        klaxo::CMyClassProxy colleague;
        colleague.connectToServer(
            server.address(), klaxotest::logOn(c.f.db(), c.f.addUser(QStringLiteral("COLLEAGUE"))));
        colleague.StartTask(c.f.userId());
        QTRY_COMPARE(c.f.boxes().count(), 1);
        QCOMPARE(c.f.boxes().texts(), QStringList{"New mail has arrived"});
        QVERIFY(!c.main().ClosedByAdmin);

        klaxo::CMyClassProxy admin;
        admin.connectToServer(server.address(), klaxotest::logOn(c.f.db(), 990, true));
        QPointer<mainwindow::mdiPendrel> main = &c.main();
        QPointer<browser::AlertHookup> hookup = &c.body->alerts();
        admin.StarClose(c.f.userId());
        QTRY_COMPARE(c.f.boxes().count(), 2);
        QCOMPARE(c.f.boxes().last().text, QStringLiteral("Admin has disconnected you"));
        QTRY_VERIFY(!main || main->unloaded());
        if (main)
            QVERIFY(main->ClosedByAdmin);
        // Closed by the administrator: the client does not register again.
        QTest::qWait(1500);
        QVERIFY(!hookup || !hookup->registration().registered());
        QVERIFY(!hookup || hookup->registration().waitingMs() == 0);
    }
};

QTEST_MAIN(TestFrmBody)
#include "tst_frmbody.moc"
