#include "client/browser/alerthookup.h"
#include "client/browser/browserdrag.h"
#include "client/browser/browserpictures.h"
#include "client/browser/browsershared.h"
#include "client/browser/frmbody.h"
#include "client/browser/tests/browserclient.h"
#include "client/core/application.h"
#include "client/core/attachmentfolders.h"
#include "client/core/clientstate.h"
#include "client/core/knowledgebase.h"
#include "client/core/message.h"
#include "client/core/replytemplates.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/librarygraphcontrol.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/tooldispatch.h"
#include "client/program/clientparts.h"
#include "connection/connectionobj.h"
#include "contacts/libraryconnection.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "dialogs/scriptedanswers.h"
#include "mailedit/addmenu.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"
#include "reports/graphs/graphicalreports.h"
#include "server/alerts/alertregistration.h"
#include "server/alerts/tests/klaxofixture.h"
#include "tests/support/showntext.h"
#include "tests/support/tempregistry.h"
#include "user/users.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace style = platform::style;

namespace {

struct Templates : pendrel::ReplyTemplates
{
    QVariantList ids;
    QStringList names;
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Refresh() override { return true; }
    bool Disconnect() override { return true; }
    QVariantList TemplateIds() override { return ids; }
    QStringList TemplateNames() override { return names; }
    void setId(qint32) override {}
    bool Fetch() override { return true; }
    QString Text() override { return {}; }
};

// The client with the libraries its start plugs in and no saved view.
struct Client : browsertest::Client
{
    explicit Client(Maker make = {}) : browsertest::Client(setup(std::move(make))) {}
    static Setup setup(Maker make)
    {
        Setup s;
        s.make = std::move(make);
        s.publicView = false;
        s.clientParts = true;
        return s;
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

// The real window with the commands of the next parts recorded instead of run.
struct RecordingBody : browser::frmBody
{
    using frmBody::frmBody;
    QList<qint32> assigned;
    int addViews = 0;
    QStringList calls;
    void UserMessageAssign(qint32 id) override { assigned << id; }
    void AddView() override { ++addViews; }
    void ShowMessage(int action, const QString &) override
    {
        calls << QStringLiteral("ShowMessage %1").arg(action);
    }
    void DeleteMessages(bool permanent) override
    {
        calls << QStringLiteral("DeleteMessages %1").arg(permanent);
    }
    void DeleteThreads(bool permanent) override
    {
        calls << QStringLiteral("DeleteThreads %1").arg(permanent);
    }
};

std::unique_ptr<browser::frmBody> recordingBody(pendrel::MainFrame &main)
{
    return std::make_unique<RecordingBody>(main);
}

// A drag from the control named `source` moved over `target` at `at`, and
// dropped there when `drop`; whether the target took it.
bool dragOnto(QWidget *target, const QPoint &at, const QString &source, bool drop)
{
    std::unique_ptr<QMimeData> data(browser::dragData(source));
    // The application sends moves and the drop to the widget that took the enter.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    const bool taken = move.isAccepted();
    if (drop) {
        QDropEvent dropped(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }
    return taken;
}

QPoint centreOf(QTreeWidget *tree, QTreeWidgetItem *node)
{
    return tree->visualItemRect(node).center();
}

// Counts the resize events the widget gets.
struct ResizeCount : QObject
{
    int count = 0;
    explicit ResizeCount(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

void closePopup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// The mails the message list tests list, by receipt date, status and attachments.
struct ListedMail
{
    qint32 id;
    QDate received;
    int status;
    int attachments;
};
const ListedMail listedMails[] = {
    {40, QDate(2026, 2, 5), 1, 1}, {41, QDate(2026, 1, 20), 2, 0}, {42, QDate(2026, 3, 1), 1, 0}};

// A client whose browser records its commands, on an empty conversation and a public
// view; the mails come once it has started.
struct MessageList
{
    Client c{recordingBody};

    MessageList()
    {
        c.f.addThread(30, 1, c.f.userId());
        addPublicView(c.f);
    }
    RecordingBody &body() { return static_cast<RecordingBody &>(*c.body); }
    // The mails added, then the Inbox opened by Enter on its node.
    void enterInboxWithMails()
    {
        for (const ListedMail &m : listedMails) {
            c.f.addMail(m.id, 30, 1, c.f.userId());
            c.f.db().execute(
                QStringLiteral("UPDATE tMessages SET dtDateOfReceipt = ?, nStatus = ?, "
                               "nAttachmentcount = ? WHERE nMsgId = ?"),
                {QDateTime(m.received, QTime(9, 30)), m.status, m.attachments, m.id});
        }
        QTreeWidget *tree = c.body->TvFolderList();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Inbox")));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
    }
};

// Three saved views, a private and a public one of this user and a public one of another,
// beside one mail in the Inbox: what the view commands are tried on.
struct SavedViews
{
    Client c;

    SavedViews()
    {
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        addView(c.f, 5, QStringLiteral("Mine"), 0, me);
        addView(c.f, 6, QStringLiteral("Shared"), 1, me);
        addView(c.f, 7, QStringLiteral("X"), 1, other);
    }
    // Started with the folder tree focused.
    bool start()
    {
        if (!c.start())
            return false;
        c.body->TvFolderList()->setFocus();
        return true;
    }
    int rows(const QString &where)
    {
        return c.f.db()
            .queryFirst(QStringLiteral("SELECT COUNT(*) AS n FROM tViewHeader WHERE ") + where)
            ->toInt(QStringLiteral("n"));
    }
    commandbar::Band *views() { return c.main().ab().band(QStringLiteral("RtclkViews")); }
};

} // namespace

class TestFrmBody : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    void savedViewToolsFollowTheSelectedNode()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        commandbar::Band *views = v.views();
        pickwell::ScriptedAnswers answers; // a box would be answered, not wait for a person
        // The tools follow the selected node.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        QVERIFY(views->tool(QStringLiteral("RtclkMove"))->enabled());
        QVERIFY(views->tool(QStringLiteral("RtclkRename"))->enabled());
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        QVERIFY(!views->tool(QStringLiteral("RtclkMove"))->enabled());
        QVERIFY(views->tool(QStringLiteral("RtclkDeleteView"))->enabled());
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Inbox")));
        QVERIFY(!views->tool(QStringLiteral("RtclkRename"))->enabled());
        QVERIFY(!v.c.main().ab().tool(QStringLiteral("miEDelete"))->enabled());
        // Rename never starts on a system folder.
        b.RenameView();
        QVERIFY(!tree->viewport()->findChild<QLineEdit *>());
    }

    void savedViewDeleteAnsweredNoChangesNothing()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        pickwell::ScriptedAnswers answers;
        // No to the question changes nothing.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        answers.enqueue(pickwell::AnswerNo);
        b.DeleteView();
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("Are you sure to Delete"));
        QCOMPARE(v.rows(QStringLiteral("nViewId > 0")), 3);
        QVERIFY(nodeNamed(tree, QStringLiteral("Mine")));
    }

    void savedViewOfAnotherUserIsNotDeleted()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        pickwell::ScriptedAnswers answers;
        // Another user's public view: nothing is deleted, and the user is told.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        answers.enqueue(pickwell::AnswerYes);
        b.DeleteView();
        QCOMPARE(answers.count(), 2);
        QVERIFY2(answers.last().text.contains(QLatin1String("nothing was deleted")),
                 qPrintable(answers.last().text));
        QCOMPARE(v.rows(QStringLiteral("nViewId = 7")), 1);
        QVERIFY(nodeNamed(tree, QStringLiteral("X")));
    }

    void savedViewRefusedRenameKeepsTheLabel()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        pickwell::ScriptedAnswers answers;
        // A refused rename keeps the label: a name taken, and another user's view.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Shared"));
        QTRY_VERIFY(answers.count() > 0);
        QTRY_VERIFY(nodeNamed(tree, QStringLiteral("Mine")));
        QCOMPARE(v.rows(QStringLiteral("sName = 'Mine'")), 1);
        answers.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("X")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Taken"));
        QTRY_COMPARE(answers.count(), 1);
        QVERIFY(answers.last().text.contains(QLatin1String("was not renamed")));
        QVERIFY(nodeNamed(tree, QStringLiteral("X")));
        QCOMPARE(v.rows(QStringLiteral("sName = 'X' AND nViewId = 7")), 1);
    }

    void savedViewRenamedThenMoved()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        pickwell::ScriptedAnswers answers;
        // An accepted rename stores the name and puts the node last under Private.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Mine")));
        b.RenameView();
        typeLabel(tree, QStringLiteral("Renamed"));
        QTRY_COMPARE(v.rows(QStringLiteral("sName = 'Renamed' AND nViewId = 5")), 1);
        QVERIFY2(answers.count() == 0, qPrintable(answers.texts().join(QLatin1Char('|'))));
        QVERIFY(nodeNamed(tree, QStringLiteral("Renamed")));
        QCOMPARE(v.c.f.app().ViewCollection.Item(QStringLiteral("5A"))->Name(),
                 QStringLiteral("Renamed"));

        // Move puts the view last under Public.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Renamed")));
        b.MoveView();
        QCOMPARE(answers.count(), 0);
        QTreeWidgetItem *moved = nodeNamed(tree, QStringLiteral("Renamed"));
        QVERIFY(moved);
        QCOMPARE(moved->parent()->text(0), QStringLiteral("Public"));
        QCOMPARE(moved->parent()->indexOfChild(moved), moved->parent()->childCount() - 1);
        QCOMPARE(v.rows(QStringLiteral("nViewId = 5 AND nViewType = 1")), 1);
    }

    void savedViewDeletedWhileNotShownLeavesTheList()
    {
        SavedViews v;
        QVERIFY(v.start());
        browser::frmBody &b = *v.c.body;
        QTreeWidget *tree = b.TvFolderList();
        pickwell::ScriptedAnswers answers;
        // Deleting a view that is not shown leaves the Inbox's list.
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Shared")));
        answers.enqueue(pickwell::AnswerYes);
        b.DeleteView();
        QCOMPARE(v.rows(QStringLiteral("nViewId = 6")), 0);
        QVERIFY(!nodeNamed(tree, QStringLiteral("Shared")));
        QVERIFY(!v.c.f.app().ViewCollection.Item(QStringLiteral("6A")));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        dialogtest::saveScreenshot(&v.c.main(), QStringLiteral("browser-views.png"));
    }

    void loadedColumnsBarsAndHeadersMatchTheirTable()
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

    // The preview's context menu carries the knowledge-base entries after a
    // separator, and a choice comes back with its id.
    void previewMenuCarriesTheKnowledgeBaseEntries()
    {
        Client c;
        QVERIFY(c.start());
        scrivo::uctlMailEdit *preview = c.body->UctlMailEdit1();
        QStringList entries;
        for (const scrivo::AddMenu &e : preview->menuEntries())
            entries << QStringLiteral("%1 %2").arg(e.MenuName()).arg(e.MenuId());
        QCOMPARE(entries, (QStringList{"Sep 1000", "Add to KB 1001", "Launch KB 1002"}));
        QVERIFY(preview->ContextMenu());
        QSignalSpy chosen(preview, &scrivo::uctlMailEdit::MenuClicked);
        QWidget *target = preview->rtbRichTextCtrl()->viewport();
        QTest::mouseClick(target->window()->windowHandle(), Qt::RightButton, {},
                          target->mapTo(target->window(), QPoint(8, 8)));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QVERIFY(actions.size() >= 3);
        QVERIFY(actions.at(actions.size() - 3)->isSeparator());
        QCOMPARE(actions.at(actions.size() - 2)->text(), QStringLiteral("Add to KB"));
        QCOMPARE(actions.last()->text(), QStringLiteral("Launch KB"));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(actions.at(actions.size() - 2)).center());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().at(0).toString(), QStringLiteral("Add to KB"));
        QCOMPARE(chosen.first().at(1).value<long>(), 1001L);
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
        // The resize is applied at once; the layouts it asks for are posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-messages-small.png"));
    }

    // A log-on from the File menu leaves every tool as the browser's enabling
    // tables have it for the folder it opens, as the start does: whatever set,
    // folder or selection was shown before the log-off.
    void logOnAgreesWithTheEnablingTables_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("the Inbox, a mail selected") << "Views";
        QTest::newRow("the graphs") << "tReports";
        QTest::newRow("the users") << "tUsers";
    }
    void logOnAgreesWithTheEnablingTables()
    {
        QFETCH(QString, before);
        Client c;
        c.f.app().Template = std::make_shared<Templates>();
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 1, me);
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        commandbar::CommandBar &ab = c.main().ab();
        const auto states = [&] {
            QStringList out;
            for (commandbar::Tool *t : ab.tools())
                out << t->name() + (t->enabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
            return out;
        };
        const auto enabled = [&](const char *name) {
            commandbar::Tool *t = ab.tool(QLatin1String(name));
            return t && t->enabled();
        };
        const auto reportTools = [&] {
            QList<bool> out;
            for (commandbar::Band *band : ab.bands())
                if (band->name() == QLatin1String("tbrReportBar"))
                    for (commandbar::Tool *t : band->tools())
                        out << t->enabled();
            return out;
        };
        QVERIFY(b.TvFolderList()->currentItem());
        QCOMPARE(b.TvFolderList()->currentItem()->text(0), QStringLiteral("Inbox"));
        const QStringList atStart = states();
        QVERIFY(!reportTools().isEmpty());
        QVERIFY(!reportTools().contains(true));
        QVERIFY(!enabled("tbriDelete")); // the Inbox is no view of one's own
        QVERIFY(enabled("miVMessage"));

        if (before == QLatin1String("Views")) {
            b.LvMessages()->ListItems().Item(2).setSelected(true);
        } else {
            b.folderBarClick(b.folderBar().tool(before));
        }
        c.main().dispatch().OnToolClick(ab.tool(QStringLiteral("miFLogOff")));
        c.main().dispatch().OnToolClick(ab.tool(QStringLiteral("miFLogIn")));
        QVERIFY(b.TvFolderList()->currentItem());
        QCOMPARE(b.TvFolderList()->currentItem()->text(0), QStringLiteral("Inbox"));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 2);
        QVERIFY(!reportTools().contains(true));
        QVERIFY(!enabled("tbriDelete"));
        QCOMPARE(states(), atStart);
    }

    // The set-up connects the knowledge base, the address book, the templates
    // and the graph control; the graphs fill the reports set, the first is
    // drawn, and a click on another draws that one.
    void afterConnectConnectsTheLibraries()
    {
        Client c;
        int id = 0;
        for (const char *name : {"Thanks", "Wait"})
            c.f.db().execute(QStringLiteral("INSERT INTO tTemplate (nTemplateId, sTemplateName, "
                                            "sTemplateText) VALUES (?, ?, 'text')"),
                             {++id, QLatin1String(name)});
        addPublicView(c.f);
        pickwell::ScriptedAnswers answers;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QVERIFY2(!b.setupFailure(),
                 qPrintable(b.setupFailure() ? b.setupFailure()->description : QString()));
        QCOMPARE(answers.texts(), QStringList());
        QVERIFY(c.f.app().KnowledgeBase);
        QCOMPARE(contavos::libraryConnection(), pendrel::client().ClientConnection);
        QStringList rapid;
        for (commandbar::Tool *t : c.main().ab().band(QStringLiteral("miARapidReply"))->tools())
            rapid << t->caption();
        QCOMPARE(rapid, (QStringList{"Thanks", "Wait"}));

        auto *control = dynamic_cast<mainwindow::LibraryGraphControl *>(b.GraphicalReports1());
        QVERIFY(control && control->graph());
        QCOMPARE(control->UserID(), c.f.userId());
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tReports")));
        QTreeWidgetItem *root = b.TvFolderList()->topLevelItem(0);
        QStringList graphs;
        for (int i = 0; i < root->childCount(); ++i)
            graphs << root->child(i)->text(0);
        QCOMPARE(graphs,
                 (QStringList{"Status today", "Thread states", "Follow ups", "Open threads"}));
        QCOMPARE(b.TvFolderList()->currentItem(), root->child(0));
        QCOMPARE(control->graph()->title(), QStringLiteral("AGENT STATUS AS OF TODAY AND ON TIME"));
        const QRect third = b.TvFolderList()->visualItemRect(root->child(2));
        QTest::mouseClick(b.TvFolderList()->viewport(), Qt::LeftButton, {}, third.center());
        // Every owner's counts come off the window's turn.
        QTRY_COMPARE(control->graph()->title(), QStringLiteral("FOLLOW UPS FOR USERS"));
        // The root draws nothing.
        QTest::mouseClick(b.TvFolderList()->viewport(), Qt::LeftButton, {},
                          b.TvFolderList()->visualItemRect(root).center());
        QCOMPARE(control->graph()->title(), QStringLiteral("FOLLOW UPS FOR USERS"));
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-graphs-drawn.png"));
        QCOMPARE(answers.texts(), QStringList());

        // After a log-off the book lets go; the next log-on connects it again.
        c.main().dispatch().OnToolClick(c.main().ab().tool(QStringLiteral("miFLogOff")));
        QVERIFY(!contavos::libraryConnection());
        c.main().dispatch().OnToolClick(c.main().ab().tool(QStringLiteral("miFLogIn")));
        QVERIFY(contavos::libraryConnection());
        QCOMPARE(contavos::libraryConnection(), pendrel::client().ClientConnection);
    }

    // A library that cannot do its part is shown in a box; the set-up goes on
    // to the Inbox.
    void aFailingLibraryIsShownAndTheSetUpGoesOn()
    {
        const struct
        {
            const char *drop;
            const char *box;
            const char *caption;
        } cases[] = {
            {"tTemplate", "The reply templates could not be read", ""},
            {"tGraphs", "tGraphs", "Quorvel Says"},
        };
        for (const auto &k : cases) {
            Client c;
            c.f.db().execute(QStringLiteral("DROP TABLE ") + QLatin1String(k.drop));
            const qint32 me = c.f.userId();
            c.f.addThread(30, 1, me);
            c.f.addMail(40, 30, 1, me);
            addPublicView(c.f);
            pickwell::ScriptedAnswers answers;
            answers.setFallback(pickwell::AnswerOk);
            QVERIFY(c.start());
            browser::frmBody &b = *c.body;
            QVERIFY2(!b.setupFailure(), k.drop);
            QCOMPARE(answers.count(), 1);
            QVERIFY2(answers.last().text.contains(QLatin1String(k.box)),
                     qPrintable(answers.last().text));
            QVERIFY(answers.last().caption.contains(QLatin1String(k.caption)));
            QCOMPARE(b.TvFolderList()->currentItem()->text(0), QStringLiteral("Inbox"));
            QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        }
    }

    void noTemplatesAndAFailingStepKeepTheStepsBefore()
    {
        Client c;
        c.f.db().execute(QStringLiteral("DROP TABLE tViewHeader"));
        c.f.app().setShowErrorMessages(false);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QVERIFY(b.setupFailure());
        QCOMPARE(b.setupFailure()->step, browserdecisions::SetupStep::SystemView);
        QVERIFY(b.setup().done().contains(browserdecisions::SetupStep::UserList));
        QVERIFY(!b.setup().done().contains(browserdecisions::SetupStep::RapidReplies));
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

    // Received text is shown as it stands: a subject naming a device as an image
    // loads nothing, and a sender's markup hides nothing of its address.
    void receivedTextIsShownAsItStands()
    {
        Client c;
        const qint32 me = c.f.userId();
        const QString subject = QStringLiteral("<img src=\"/dev/zero\">");
        const QString from = QStringLiteral("\"A<b></b>\" <x@y>");
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me, 0, subject);
        c.f.db().execute(
            QStringLiteral("UPDATE tMessages SET sFrom = ?, sCc = ? WHERE nMsgId = 40"),
            {from, subject});
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        // The fetch shows its first mail at once.
        QCOMPARE(b.headerLabel(6)->text(), subject);
        for (const auto &[index, text] :
             {std::pair{4, from}, std::pair{6, subject}, std::pair{7, subject}}) {
            QLabel *value = b.headerLabel(index);
            QCOMPARE(value->textFormat(), Qt::PlainText);
            QCOMPARE(testsupport::shownText(value), text);
        }
        for (int caption = 0; caption < 4; ++caption)
            QCOMPARE(b.headerLabel(caption)->textFormat(), Qt::PlainText);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-preview-markup.png"));
        // Too narrow for their texts, the values give them whole in their tips.
        for (const auto &[index, text] : {std::pair{4, from}, std::pair{6, subject}}) {
            QLabel *value = b.headerLabel(index);
            value->setFixedWidth(value->fontMetrics().horizontalAdvance(text) / 3);
            value->repaint();
            QCOMPARE(testsupport::shownTipText(value), text);
        }
        // The client lives on and shows the mail again.
        b.DisplayMessageText(0);
        QCOMPARE(b.headerLabel(6)->text(), QString());
        b.DisplayMessageText(1);
        QCOMPARE(testsupport::shownText(b.headerLabel(4)), from);
        QVERIFY(c.main().isVisible());
    }

    // However the highlight moves, the preview shows that row half a second later, and
    // a right click shows it before its menu opens.
    void previewFollowsTheHighlightedRow()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        for (qint32 id = 40; id < 46; ++id)
            c.f.addMail(id, 30, 1, me, 0, QStringLiteral("Mail %1").arg(id));
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 6);
        const auto viewRow = [&](int v) {
            return rowlane::ListItem(list, list->rowOfViewIndex(list->model()->index(v, 0)));
        };
        const auto centre = [&](int v) {
            return list->visualRect(list->model()->index(v, 5)).center();
        };
        const auto shown = [&] {
            return b.headerLabel(6)->text() + QLatin1Char('|') +
                   b.UctlMailEdit1()->Text().trimmed();
        };
        const auto of = [](const rowlane::ListItem &row) {
            const QString id = row.Key().chopped(1);
            return QStringLiteral("Mail %1|Body of %1").arg(id);
        };
        // Each move: the highlighted row, and the preview that follows it after the delay.
        const auto follows = [&](int v) {
            QCOMPARE(list->SelectedItem().Key(), viewRow(v).Key());
            QTRY_VERIFY(!b.tmrDisplayMessageBody().isActive());
            QCOMPARE(shown(), of(viewRow(v)));
            QCOMPARE(b.MessageObj()->MessageID(), viewRow(v).Key().chopped(1).toInt());
        };
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(b.tmrDisplayMessageBody().isActive());
        follows(1);
        QTest::keyClick(list, Qt::Key_End);
        follows(5);
        QTest::keyClick(list, Qt::Key_Home);
        follows(0);
        QTest::keyClick(list, Qt::Key_PageDown);
        const int paged = list->currentIndex().row();
        QVERIFY(paged > 0);
        follows(paged);
        QTest::keyClick(list, Qt::Key_Up);
        follows(paged - 1);

        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(2));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(list->SelectedItem().Key(), viewRow(2).Key());
        QCOMPARE(shown(), of(viewRow(2)));
        closePopup();

        // A drag from row 0 to row 3 leaves row 3 current.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(0));
        for (int v = 1; v <= 3; ++v) {
            QMouseEvent move(QEvent::MouseMove, QPointF(centre(v)),
                             QPointF(list->viewport()->mapToGlobal(centre(v))), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(3));
        QCOMPARE(list->currentIndex().row(), 3);
        QTRY_VERIFY(!b.tmrDisplayMessageBody().isActive());
        QCOMPARE(shown(), of(viewRow(3)));
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-preview-follows.png"));

        // A fetch again starts with the first message, and no earlier wait shows another.
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(b.tmrDisplayMessageBody().isActive());
        b.Populate(b.TvFolderList()->currentItem());
        QVERIFY(!b.tmrDisplayMessageBody().isActive());
    }

    // In thread mode the reply tree follows the highlighted conversation, and the
    // message a node highlighted by the keys is the current one.
    void replyTreeFollowsTheHighlightedConversation()
    {
        Client c;
        const qint32 me = c.f.userId();
        for (qint32 t = 30; t < 33; ++t) {
            c.f.addThread(t, 1, me);
            c.f.addMail(t + 20, t, 1, me);
            c.f.addMail(t + 30, t, 2, me, t + 20);
        }
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        b.setMessageChoosen(false);
        rowlane::ListViewCtrl *list = b.LvThreads();
        QCOMPARE(list->ListItems().Count(), 3);
        QTreeWidget *tree = b.TvMessages();
        const auto treeOf = [&] {
            const qint32 thread = list->SelectedItem().Key().chopped(1).toInt();
            return QStringLiteral("~%1~0").arg(thread + 20);
        };
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(tree->topLevelItem(0)->text(0).endsWith(treeOf()));
        QTest::keyClick(list, Qt::Key_Home);
        QVERIFY(b.tmrThreadMessagePopulate().isActive());
        QTRY_VERIFY(!b.tmrThreadMessagePopulate().isActive());
        QVERIFY(tree->topLevelItem(0)->text(0).endsWith(treeOf()));
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_VERIFY(!b.tmrThreadMessagePopulate().isActive());
        QVERIFY(tree->topLevelItem(0)->text(0).endsWith(treeOf()));

        const qint32 thread = list->SelectedItem().Key().chopped(1).toInt();
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(b.MessageObj()->MessageID(), thread + 20);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(b.MessageObj()->MessageID(), thread + 30);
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

    // A mode switch opens again the view that was shown, found by its key: the tree
    // lists the views under their roots, not in the order the set was made. The
    // list-mode tools follow the mode; thread mode has no preview tools.
    void modeSwitchReopensTheShownView_data()
    {
        QTest::addColumn<QStringList>("publicViews");
        QTest::addColumn<QStringList>("privateViews");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one public")
            << QStringList{"Everything"} << QStringList{} << QStringLiteral("Everything");
        QTest::newRow("two public, the first shown")
            << QStringList{"Everything", "Also"} << QStringList{} << QStringLiteral("Everything");
        QTest::newRow("a private one")
            << QStringList{"Everything"} << QStringList{"Mine"} << QStringLiteral("Mine");
    }
    void modeSwitchReopensTheShownView()
    {
        QFETCH(QStringList, publicViews);
        QFETCH(QStringList, privateViews);
        QFETCH(QString, shown);
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 1, me);
        qint32 id = 5;
        for (const auto &[names, type] : {std::pair{publicViews, 1}, std::pair{privateViews, 0}})
            for (const QString &name : names)
                c.f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, "
                                                "nViewType, nOwnerId, sBaseObject, sSql, "
                                                "sSqlValues, sMaskSql, sDescription) VALUES (?, ?, "
                                                "?, ?, 'Messages', '', '[]', '', 'All mail')"),
                                 {id++, name, type, me});
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QTreeWidget *tree = b.TvFolderList();
        tree->setCurrentItem(nodeNamed(tree, shown));
        b.TvFolderList_KeyUp(Qt::Key_Return);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 2);
        const auto checked = [&](const char *name) {
            return c.tool(QLatin1String(name))->checked();
        };
        const auto visible = [&](const char *name) {
            return c.tool(QLatin1String(name))->visible();
        };
        for (const bool messages : {false, true}) {
            b.setMessageChoosen(messages);
            QVERIFY(tree->currentItem());
            QCOMPARE(tree->currentItem()->text(0), shown);
            QVERIFY2(b.lblFolderList()->text().endsWith(shown),
                     qPrintable(b.lblFolderList()->text()));
            rowlane::ListViewCtrl *list = messages ? b.LvMessages() : b.LvThreads();
            QCOMPARE(list->ListItems().Count(), messages ? 2 : 1);
            QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(list->ListItems().Count()));
            QCOMPARE(checked("tbrsmessage"), messages);
            QCOMPARE(checked("miVMessage"), messages);
            QCOMPARE(checked("tbrsthreads"), !messages);
            QCOMPARE(checked("miVThreads"), !messages);
            QCOMPARE(visible("miVPreviewPane"), messages);
            QCOMPARE(visible("tbrspreviewpane"), messages);
        }
    }

    // A picture key the list lacks is an error the load step reports, never a crash.
    void aMissingPictureIsAnError()
    {
        controls::ImageList empty;
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 browser::listPicture(empty, QStringLiteral("Close")));
    }

    // With no saved view a rebuilt views set opens nothing: the emptied lists keep no
    // count or path of the folder shown before.
    void aRebuildThatOpensNothingSaysSo()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QTreeWidget *tree = b.TvFolderList();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Inbox")));
        b.TvFolderList_KeyUp(Qt::Key_Return);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        QCOMPARE(c.statusTool(QStringLiteral("Count"))->caption(), QStringLiteral("1 Items"));
        b.setMessageChoosen(false);
        QCOMPARE(b.LvThreads()->ListItems().Count(), 0);
        QCOMPARE(c.statusTool(QStringLiteral("Count"))->caption(), QStringLiteral("0 Items"));
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("AGENT"));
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
        ResizeCount resized(&b);
        for (int i = 0; i < 10; ++i) {
            const int seen = resized.count;
            c.main().resize(1200, 801 - (i % 2));
            QTRY_VERIFY(resized.count > seen);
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
        const int seen = resized.count;
        c.main().resize(250, 500);
        QTRY_VERIFY(resized.count > seen);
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
        QTRY_COMPARE(headerColour(), QApplication::palette().color(QPalette::Highlight));
        QCOMPARE(b.headerLabel(0)->palette().color(QPalette::WindowText), QColor(Qt::white));
        b.TvFolderList()->setFocus();
        QTRY_COMPARE(headerColour(), pane);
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
        // Closed by the administrator: the client does not register again, which a
        // registration left waiting does within a second.
        if (hookup) {
            QSignalSpy again(&hookup->registration(), &klaxo::AlertRegistration::registeredChanged);
            QVERIFY(!again.wait(3000));
        }
        QVERIFY(!hookup || !hookup->registration().registered());
        QVERIFY(!hookup || hookup->registration().waitingMs() == 0);
    }

    // The tree's keys, its right-click menu, and the drag of a private view onto "Public".
    void folderTreeKeysMenuAndViewDrag()
    {
        Client c(recordingBody);
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        addView(c.f, 5, QStringLiteral("Mine"), 0, me);
        addView(c.f, 7, QStringLiteral("X"), 1, other);
        QVERIFY(c.start());
        auto &b = static_cast<RecordingBody &>(*c.body);
        QTreeWidget *tree = b.TvFolderList();
        QWidget *viewport = tree->viewport();
        pickwell::ScriptedAnswers answers;
        const auto stored = [&](const QString &where) {
            return c.f.count(QStringLiteral("SELECT COUNT(*) FROM tViewHeader WHERE ") + where);
        };
        const auto node = [&](const char *text) { return nodeNamed(tree, QLatin1String(text)); };
        const QString inbox = QStringLiteral("\\\\AGENT\\Messages\\Inbox");
        QCOMPARE(b.lblFolderList()->text(), inbox);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);

        // A click tells what the node holds and fetches nothing.
        const struct
        {
            const char *node;
            const char *desc;
        } clicks[] = {{"Sent Items", "SentMessages"}, {"Public", "Public"}, {"Mine", "With files"}};
        for (const auto &k : clicks) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(tree, node(k.node)));
            QCOMPARE(tree->currentItem(), node(k.node));
            QCOMPARE(c.statusTool(QStringLiteral("Desc"))->caption(), QLatin1String(k.desc));
            QCOMPARE(b.lblFolderList()->text(), inbox);
            QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        }

        // Enter and a double click fetch.
        tree->setFocus();
        tree->setCurrentItem(node("Sent Items"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("\\\\AGENT\\Messages\\Sent Items"));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 0);
        // The first press of a double click comes as a press, the second as the double click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(tree, node("Inbox")));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(tree, node("Inbox")));
        QCOMPARE(b.lblFolderList()->text(), inbox);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);

        // Delete asks only for a saved view; Insert starts a new one; F2 a rename.
        tree->setCurrentItem(node("Inbox"));
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(answers.count(), 0);
        tree->setCurrentItem(node("Mine"));
        answers.enqueue(pickwell::AnswerNo);
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("Are you sure to Delete")});
        QCOMPARE(stored(QStringLiteral("nViewId = 5")), 1);
        QTest::keyClick(tree, Qt::Key_Insert);
        QCOMPARE(b.addViews, 1);
        QTest::keyClick(tree, Qt::Key_F2);
        QLineEdit *editor = viewport->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCOMPARE(node("Mine")->text(0), QStringLiteral("Mine"));

        // A right click selects the node and opens the view menu for it.
        QTest::mouseClick(viewport, Qt::RightButton, {}, centreOf(tree, node("X")));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(tree->currentItem(), node("X"));
        commandbar::Band *views = c.main().ab().band(QStringLiteral("RtclkViews"));
        QVERIFY(!views->tool(QStringLiteral("RtclkMove"))->enabled());
        closePopup();

        // The private view dropped anywhere but on "Public" stays private.
        tree->setCurrentItem(node("Mine"));
        QVERIFY(!dragOnto(viewport, centreOf(tree, node("Inbox")), "TvFolderList", true));
        QVERIFY(!b.dropHighlight());
        QCOMPARE(stored(QStringLiteral("nViewId = 5 AND nViewType = 0")), 1);
        // Mail dragged onto "Public" is not a view.
        QVERIFY(!dragOnto(viewport, centreOf(tree, node("Public")), "flvMessages", true));
        QCOMPARE(stored(QStringLiteral("nViewId = 5 AND nViewType = 0")), 1);
        QVERIFY(dragOnto(viewport, centreOf(tree, node("Public")), "TvFolderList", false));
        QCOMPARE(b.dropHighlight(), node("Public"));
        dragOnto(viewport, centreOf(tree, node("Public")), "TvFolderList", true);
        QCOMPARE(stored(QStringLiteral("nViewId = 5 AND nViewType = 1")), 1);
        QCOMPARE(node("Mine")->parent(), node("Public"));
        QVERIFY(!b.dropHighlight());
        QCOMPARE(answers.count(), 1);
    }

    // Rows dropped on a user node assign only to another user, with the right to.
    void dropsOnUsersAssignToAnotherUserOnly()
    {
        Client c(recordingBody);
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, 0);
        c.f.addMail(40, 30, 1, 0);
        c.f.addThread(31, 1, me);
        c.f.addMail(41, 31, 1, me);
        addPublicView(c.f);
        QVERIFY(c.start());
        auto &b = static_cast<RecordingBody &>(*c.body);
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tUsers")));
        QTreeWidget *tree = b.TvFolderList();
        const auto keyed = [&](const QString &key) -> QTreeWidgetItem * {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, browser::KeyRole).toString() == key)
                    return *it;
            return nullptr;
        };
        const QString mine = QString::number(me) + QLatin1Char('A');
        const QString theirs = QString::number(other) + QLatin1Char('A');
        QCOMPARE(b.lblFolderList()->text(), QStringLiteral("\\\\AGENT\\Messages\\UnAssigned"));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
        // A path wider than the pane is drawn shortened and given whole in its tool tip.
        QLabel *path = b.lblFolderList();
        path->repaint();
        QVERIFY(path->fontMetrics().horizontalAdvance(path->text()) > path->contentsRect().width());
        QCOMPARE(path->toolTip(), path->text());
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-tree-users.png"));
        // My own folder is the one shown.
        tree->setCurrentItem(keyed(mine));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(b.CurrentFolderNode(), keyed(mine));

        const struct
        {
            QString key;
            const char *source;
            bool allowAssign;
            bool assigns;
        } drops[] = {
            {mine, "flvMessages", true, false},    {"0A", "flvMessages", true, false},
            {"Users", "flvMessages", true, false}, {"Messages", "flvMessages", true, false},
            {theirs, "LvThreads", true, false},    {theirs, "flvMessages", false, false},
            {theirs, "flvMessages", true, true}};
        for (const auto &d : drops) {
            c.f.app().User->AllowAssign = d.allowAssign;
            b.assigned.clear();
            const QPoint at = centreOf(tree, keyed(d.key));
            QCOMPARE(dragOnto(tree->viewport(), at, QLatin1String(d.source), false), d.assigns);
            QCOMPARE(b.dropHighlight(), keyed(d.key));
            dragOnto(tree->viewport(), at, QLatin1String(d.source), true);
            QCOMPARE(b.assigned, d.assigns ? QList<qint32>{other} : QList<qint32>{});
            QVERIFY(!b.dropHighlight());
        }
        // Insert starts a new saved view in the users set too.
        QTest::keyClick(tree, Qt::Key_Insert);
        QCOMPARE(b.addViews, 1);
        // Rows are dragged here: a press and a move arm the drag.
        tree->setCurrentItem(keyed(QStringLiteral("0A")));
        QTest::keyClick(tree, Qt::Key_Return);
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 1);
        list->setSelectedItem(list->ListItems().Item(1));
        const QPoint row = list->visualRect(list->viewIndexOfRow(0, 5)).center();
        b.LvMessages_MouseDown(Qt::LeftButton, row);
        b.LvMessages_MouseMove(Qt::LeftButton);
        QVERIFY(b.TmrSelectMessages().isActive());
        b.LvMessages_MouseUp(Qt::LeftButton, QPoint());
        QTRY_VERIFY(!b.TmrSelectMessages().isActive());
        // In the views set the same press and move arm nothing.
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tViews")));
        list->setSelectedItem(list->ListItems().Item(1));
        b.LvMessages_MouseDown(Qt::LeftButton, row);
        b.LvMessages_MouseMove(Qt::LeftButton);
        QVERIFY(!b.TmrSelectMessages().isActive());
    }

    // The list's rows from the fetch's columns, pictures and colours, the
    // sort by type, keys and double click.
    void messageListOfAnEmptyFolder()
    {
        MessageList m;
        QVERIFY(m.c.start());
        auto &b = m.body();
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 0);
        QCOMPARE(m.c.statusTool(QStringLiteral("Count"))->caption(), QStringLiteral("0 Items"));
        QVERIFY(!b.fbMailOpen()->isEnabled());
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void messageListRowsShowTheirMails()
    {
        MessageList m;
        QVERIFY(m.c.start());
        m.enterInboxWithMails();
        auto &b = m.body();
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 3);
        QCOMPARE(m.c.statusTool(QStringLiteral("Count"))->caption(), QStringLiteral("3 Items"));
        QVERIFY(b.fbMailOpen()->isEnabled());
        QAbstractItemModel *rows = list->itemsModel();
        for (int r = 0; r < 3; ++r) {
            const rowlane::ListItem item = list->ListItems().Item(r + 1);
            const qint32 id = item.Key().chopped(1).toInt();
            QCOMPARE(item.SubItems(5), QString::number(id));
            QCOMPARE(m.c.f.app().Messages(item.Tag())->MessageID(), id);
            const auto &mail = *std::find_if(std::begin(listedMails), std::end(listedMails),
                                             [&](const auto &x) { return x.id == id; });
            QCOMPARE(rows->index(r, 2).data(Qt::DecorationRole).isValid(), mail.status == 2);
            QCOMPARE(rows->index(r, 3).data(Qt::DecorationRole).isValid(), mail.attachments > 0);
            QVERIFY(rows->index(r, 7).data(Qt::ForegroundRole).isValid());
            QVERIFY(!rows->index(r, 2).data(Qt::ForegroundRole).isValid());
            QCOMPARE(item.SubItems(13), mail.received.toString(QStringLiteral("dd/MM/yyyy")) +
                                            QStringLiteral(" 09:30:00"));
        }
        dialogtest::saveScreenshot(&m.c.main(), QStringLiteral("browser-message-list.png"));
    }

    void messageListSortsByDateNotByItsPictureColumns()
    {
        MessageList m;
        QVERIFY(m.c.start());
        m.enterInboxWithMails();
        auto &b = m.body();
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 3);
        const auto order = [&] {
            QStringList keys;
            for (int v = 0; v < list->model()->rowCount(); ++v)
                keys << rowlane::ListItem(list, list->rowOfViewIndex(list->model()->index(v, 0)))
                            .Key();
            return keys;
        };
        const auto header = [&](const char *key) {
            for (int i = 1; i <= b.flvMessages()->headerButtonCount(); ++i)
                if (b.flvMessages()->headerButton(i)->Tag() == QLatin1String(key))
                    return b.flvMessages()->headerButton(i);
            return static_cast<pressel::FlatButton *>(nullptr);
        };
        const QStringList before = order();
        for (const char *picture : {"Priority", "Flag", "Attachment"}) {
            emit header(picture)->Click();
            QCOMPARE(order(), before);
        }
        emit header("DateOfReceipt")->Click();
        QCOMPARE(order(), (QStringList{"41A", "40A", "42A"}));
        emit header("DateOfReceipt")->Click();
        QCOMPARE(order(), (QStringList{"42A", "40A", "41A"}));
    }

    void messageListKeysClicksAndOpenButtonReachTheirCommands()
    {
        MessageList m;
        QVERIFY(m.c.start());
        m.enterInboxWithMails();
        auto &b = m.body();
        rowlane::ListViewCtrl *list = b.LvMessages();
        QTreeWidget *tree = b.TvFolderList();
        QCOMPARE(list->ListItems().Count(), 3);
        // Keys on a selected row; a double click in Sent Items opens for reading.
        list->setSelectedItem(list->ListItems().Item(1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
        const QPoint first = list->visualRect(list->viewIndexOfRow(0, 5)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(b.calls, (QStringList{"ShowMessage 2", "DeleteMessages 0", "DeleteMessages 1",
                                       "DeleteMessages 0", "ShowMessage 2"}));
        b.calls.clear();
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Sent Items")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(b.calls, QStringList{"ShowMessage 5"});
        // The preview's Open Message button does what the double click does.
        b.calls.clear();
        emit b.fbMailOpen()->MouseUp(1, 0, 0.0f, 0.0f);
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Inbox")));
        emit b.fbMailOpen()->MouseUp(1, 0, 0.0f, 0.0f);
        QCOMPARE(b.calls, (QStringList{"ShowMessage 5", "ShowMessage 2"}));
        // A right click on rows opens the mail menu.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, first);
        QTRY_VERIFY(QApplication::activePopupWidget());
        closePopup();
    }

    // The preview lists the shown message's files as tools, and only those.
    void previewAttachmentToolsAndKnowledgeBase()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 2, me, 40);
        c.f.addMail(43, 30, 1, me);
        c.f.db().execute(
            QStringLiteral("UPDATE tMessages SET nAttachmentcount = 3 WHERE nMsgId = 40"));
        QStringList paths;
        for (const char *name : {"RapidReply7", "miEDelete", "report.txt"})
            paths << c.f.addAttachmentFile(pendrel::AttachmentFolders::Received, 40,
                                           QLatin1String(name));
        addPublicView(c.f);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        commandbar::CommandBar &ab = c.main().ab();
        commandbar::Band *band = ab.band(QStringLiteral("mnuAttachments"));
        const auto tools = [&] {
            QStringList shown;
            for (commandbar::Tool *t : band->tools())
                shown << QStringLiteral("%1 %2 %3")
                             .arg(t->id())
                             .arg(t->caption(), QFileInfo(t->tag().toString()).fileName());
            return shown;
        };
        b.DisplayMessageText(b.LvMessages()->ListItems().Item(QStringLiteral("40A")).Tag().toInt());
        QVERIFY(b.fbAttachments()->isVisible());
        QCOMPARE(tools(), (QStringList{"1001 RapidReply7 RapidReply7", "1002 miEDelete miEDelete",
                                       "1003 report.txt report.txt"}));
        QCOMPARE(band->tools().at(2)->tag().toString(), paths.at(2));
        QVERIFY(!band->tools().at(0)->picture().isNull());
        // The main window's own Delete is still its own.
        QVERIFY(ab.tool(QStringLiteral("miEDelete"))->id() < 1000);
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-preview-attachments.png"));
        band->popupMenu(b.fbAttachments()->mapToGlobal(QPoint(0, b.fbAttachments()->height())));
        QTRY_VERIFY(QApplication::activePopupWidget());
        dialogtest::saveScreenshot(QApplication::activePopupWidget(),
                                   QStringLiteral("browser-attachments-menu.png"));
        closePopup();

        // A message without files, and a cleared pane, leave no tool.
        const auto tagOf = [&](const char *key) {
            return b.LvMessages()->ListItems().Item(QLatin1String(key)).Tag().toInt();
        };
        b.DisplayMessageText(tagOf("43A"));
        QCOMPARE(tools(), QStringList());
        QVERIFY(!b.fbAttachments()->isVisible());
        QVERIFY(ab.tool(QStringLiteral("miAReply"))->enabled());
        b.DisplayMessageText(tagOf("40A"));
        QCOMPARE(tools().size(), 3);
        b.DisplayMessageText(0);
        QCOMPARE(tools(), QStringList());
        QVERIFY(!b.fbAttachments()->isVisible());
        for (commandbar::Tool *t : ab.tools())
            QVERIFY2(t->category() != QLatin1String("Attachments"), qPrintable(t->name()));

        // A message that is not in the Inbox takes the reply commands away.
        QTreeWidget *folders = b.TvFolderList();
        folders->setCurrentItem(nodeNamed(folders, QStringLiteral("Sent Items")));
        folders->setFocus();
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(b.UctlMailEdit1()->Text().trimmed(), QStringLiteral("Body of 41"));
        for (const char *reply : {"miAReply", "miAReplytoall", "miAForward", "tbriReply"})
            QVERIFY2(!ab.tool(QLatin1String(reply))->enabled(), reply);

        // The knowledge base gets the selected text, or opens.
        struct Lore : pendrel::KnowledgeBase
        {
            QStringList calls;
            bool Disconnect() override { return true; }
            void LaunchKB(const QString &word, bool &) override { calls << "LaunchKB " + word; }
            void AddToKB(const QString &by, const QString &text) override
            {
                calls << QStringLiteral("AddToKB %1 %2").arg(by, text);
            }
        };
        auto lore = std::make_shared<Lore>();
        c.f.app().KnowledgeBase = lore;
        b.DisplayMessageText(1);
        b.UctlMailEdit1()->setSelStart(0);
        b.UctlMailEdit1()->setSelLength(4);
        emit b.UctlMailEdit1()->MenuClicked(QStringLiteral("Add to KB"), 1001);
        emit b.UctlMailEdit1()->MenuClicked(QStringLiteral("Launch KB"), 1002);
        emit b.UctlMailEdit1()->MenuClicked(QStringLiteral("Sep"), 1000);
        QCOMPARE(lore->calls,
                 (QStringList{QStringLiteral("AddToKB %1 Body").arg(me), "LaunchKB "}));
        QCOMPARE(b.UctlMailEdit1()->SelText(), QStringLiteral("Body"));
        // The preview's focus takes Delete from the main window.
        emit b.UctlMailEdit1()->GotFocus();
        QVERIFY(!ab.tool(QStringLiteral("miEDelete"))->enabled());
        c.f.app().KnowledgeBase.reset();
    }

    // The reply tree's keys and the merge of the dragged conversation.
    void replyTreeKeysAndMergeByDrag()
    {
        Client c(recordingBody);
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 2, me, 40);
        c.f.addMail(42, 30, 1, me, 41);
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me);
        addPublicView(c.f);
        QVERIFY(c.start());
        auto &b = static_cast<RecordingBody &>(*c.body);
        b.setMessageChoosen(false);
        rowlane::ListViewCtrl *list = b.LvThreads();
        QCOMPARE(list->ListItems().Count(), 2);
        const auto rowOf = [&](const char *key) {
            const rowlane::ListItem item = list->ListItems().Item(QLatin1String(key));
            return list->visualRect(list->viewIndexOfRow(item.row(), 2)).center();
        };
        rowlane::ListItem shown = list->ListItems().Item(QStringLiteral("30A"));
        list->setSelectedItem(shown);
        emit list->ItemClick(shown);
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        QTreeWidget *tree = b.TvMessages();
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QTreeWidgetItem *sent = root->child(0);
        QVERIFY(sent->text(0).endsWith(QLatin1String("~41~40")));

        // Enter opens an Inbox message for reply, a sent one for reading.
        tree->setFocus();
        const struct
        {
            QTreeWidgetItem *node;
            const char *call;
        } opens[] = {{sent, "ShowMessage 5"}, {root, "ShowMessage 2"}};
        for (const auto &o : opens) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(o.node).center());
            QTest::keyClick(tree, Qt::Key_Return);
            QCOMPARE(b.calls.last(), QLatin1String(o.call));
        }
        // Delete asks to mark the node's message, Shift+Delete to delete it for good.
        pickwell::ScriptedAnswers answers;
        QTest::keyClick(tree, Qt::Key_Delete);
        QTest::keyClick(tree, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(answers.texts(), (QStringList{"Are you sure to delete the message",
                                               "This will delete the message permanently"}));
        QCOMPARE(c.f.count(QStringLiteral("SELECT COUNT(*) FROM tMessages WHERE nMsgId = 40 "
                                          "AND nDeleteFlag = 0")),
                 1);
        answers.clear();
        dialogtest::saveScreenshot(&c.main(), QStringLiteral("browser-reply-tree.png"));

        // Mail dragged from the message list is no conversation.
        QVERIFY(!dragOnto(list->viewport(), rowOf("30A"), "flvMessages", true));
        QCOMPARE(b.threadDropHighlight(), -1);
        // Onto its own row: nothing is asked.
        answers.clear();
        b.beginThreadDrag(rowOf("31A"));
        dragOnto(list->viewport(), rowOf("31A"), "LvThreads", true);
        QCOMPARE(answers.count(), 0);
        // The dragged conversation, not the one shown, moves: after No nothing does.
        answers.enqueue(pickwell::AnswerNo);
        b.beginThreadDrag(rowOf("31A"));
        QVERIFY(dragOnto(list->viewport(), rowOf("30A"), "LvThreads", false));
        QCOMPARE(b.threadDropHighlight(), list->ListItems().Item(QStringLiteral("30A")).row());
        dragOnto(list->viewport(), rowOf("30A"), "LvThreads", true);
        QCOMPARE(answers.texts(), QStringList{"Are you sure to merge thread 31 with 30"});
        QCOMPARE(b.threadDropHighlight(), -1);
        QCOMPARE(c.f.count(QStringLiteral("SELECT COUNT(*) FROM tMessages WHERE nThreadId = 31")),
                 1);
        answers.enqueue(pickwell::AnswerYes);
        b.beginThreadDrag(rowOf("31A"));
        dragOnto(list->viewport(), rowOf("30A"), "LvThreads", true);
        QCOMPARE(c.f.count(QStringLiteral("SELECT COUNT(*) FROM tMessages WHERE nThreadId = 30")),
                 4);
        QCOMPARE(c.f.count(QStringLiteral("SELECT COUNT(*) FROM tThread WHERE nThreadId = 31")), 0);
        QCOMPARE(list->ListItems().Count(), 1);
    }
};

QTEST_MAIN(TestFrmBody)
#include "tst_frmbody.moc"
