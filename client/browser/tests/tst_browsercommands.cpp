#include "client/browser/tests/browserclient.h"
#include "client/core/addressbook.h"
#include "client/core/attachments.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "client/core/savedmessagefile.h"
#include "client/core/tests/recordingwindow.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/frmcolumns.h"
#include "client/dialogs/frmcomment.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "client/mainwindow/frmprogress.h"
#include "client/message/frmmessage.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "mailedit/uctlmailedit.h"
#include "platform/db/database.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/alerts/tests/klaxofixture.h"
#include "views/criteria/recordset.h"
#include "views/find/findobject.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using browsertest::Client;

namespace {

QTreeWidgetItem *nodeNamed(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A double click on a folder, as the user opens it.
void openFolder(browser::frmBody &b, const QString &text)
{
    QTreeWidget *tree = b.TvFolderList();
    QTreeWidgetItem *node = nodeNamed(tree, text);
    QVERIFY2(node, qPrintable(text));
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// A click on the row of `key` (Ctrl adds it to the selection).
void clickRow(rowlane::ListViewCtrl *list, const QString &key, Qt::KeyboardModifiers mods = {})
{
    QVERIFY2(list->ListItems().contains(key), qPrintable(key));
    const int row = list->ListItems().Item(key).row();
    const QModelIndex index = list->viewIndexOfRow(row, 8 < list->model()->columnCount() ? 8 : 2);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(index).center());
}

void selectRows(rowlane::ListViewCtrl *list, const QStringList &keys)
{
    for (int i = 0; i < keys.size(); ++i)
        clickRow(list, keys.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

QStringList keys(rowlane::ListViewCtrl *list)
{
    QStringList k;
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        k << list->ListItems().Item(i).Key();
    k.sort();
    return k;
}

// Clicks the progress window's Cancel as soon as it shows its first row done.
struct CancelAt : QObject
{
    QString screenshot;
    bool clicked = false;
    explicit CancelAt(const QString &shot = QString()) : screenshot(shot)
    {
        qApp->installEventFilter(this);
    }
    ~CancelAt() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *p = qobject_cast<mainwindow::frmProgress *>(watched);
        if (p && event->type() == QEvent::Show)
            connect(p, &mainwindow::frmProgress::stepShown, this, [this, p] {
                if (clicked)
                    return;
                clicked = true;
                if (!screenshot.isEmpty())
                    dialogtest::saveScreenshot(p, screenshot);
                QTest::mouseClick(p->FlatButton1(), Qt::LeftButton);
            });
        return QObject::eventFilter(watched, event);
    }
};

// The address book the message window reads its fields through: no names.
struct NoBook : pendrel::AddressBook
{
    void setcreatetype(const QString &) override {}
    void Entrytypeshow() override {}
    void Contavo() override {}
    bool Disconnect() override { return true; }
};

// Two own conversations, one of two mails, with the windows the client opens recorded:
// what opening the selection is tried on.
struct Opening
{
    Client c;
    clienttest::WindowFactory windows;

    Opening()
    {
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addMail(41, 30, 1, me, 40);
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me, 0, QStringLiteral("Printer"));
    }
    // Started with the Inbox listing the three mails.
    bool start() { return c.start() && list()->ListItems().Count() == 3; }
    rowlane::ListViewCtrl *list() { return c.body->LvMessages(); }
};

// Four conversations, the third another user's, with the message window plugged in and
// a file to attach: what a multi-reply is tried on.
struct MultiReply
{
    Client c;
    qint32 me = c.f.userId();
    qint32 other = c.f.addUser(QStringLiteral("OTHER"));
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("terms.txt"));

    MultiReply()
    {
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me, 0, QStringLiteral("Order"));
        c.f.addMail(41, 30, 1, me, 40, QStringLiteral("Order"));
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me, 0, QStringLiteral("Printer"));
        c.f.addThread(32, 1, other);
        c.f.addMail(52, 32, 1, other, 0, QStringLiteral("Refund"));
        c.f.addThread(33, 1, me);
        c.f.addMail(53, 33, 1, me, 0, QStringLiteral("Invoice"));
        pendrel::MessageWindow::setFactory([] { return new message::frmMessage; });
        pendrel::AddressBook::setFactory([] { return std::make_shared<NoBook>(); });
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("terms");
    }
    ~MultiReply()
    {
        pendrel::MessageWindow::setFactory(nullptr);
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::client().Contavo.reset();
    }
    MultiReply(const MultiReply &) = delete;
    MultiReply &operator=(const MultiReply &) = delete;

    int queued(const QString &where = QStringLiteral("1 = 1"))
    {
        return c.f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox WHERE ") + where);
    }
    // The reply window the Reply tool opens on `rows`.
    QPointer<message::frmMessage> compose(const QStringList &rows)
    {
        selectRows(c.body->LvMessages(), rows);
        c.click(QStringLiteral("tbriReply"));
        const QList<pendrel::MessageWindow *> open = pendrel::MessageWindow::openWindows();
        return open.isEmpty() ? nullptr : qobject_cast<message::frmMessage *>(open.last());
    }
    bool settled()
    {
        return QTest::qWaitFor([this] { return !c.body->multiReplyArmed() && !c.body->walking(); },
                               5000);
    }
};

int flag(Client &c, qint32 id)
{
    return c.f.value(QStringLiteral("SELECT nDeleteFlag FROM tMessages WHERE nMsgId = ?"), {id})
        .toInt();
}

} // namespace

class TestBrowserCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { klaxo::CMyClassProxy::registerClass(); }

    // ------------------------------------------------------------ opening

    void openingOneRowRepliesWithTheQuote()
    {
        Opening o;
        QVERIFY(o.start());
        browser::frmBody &b = *o.c.body;
        // One row: the body is CR LF and the quote.
        clickRow(o.list(), QStringLiteral("50A"));
        o.c.click(QStringLiteral("tbriReply"));
        QCOMPARE(o.windows.windows.size(), 1);
        pendrel::Message *m = o.windows.last()->message;
        QCOMPARE(m->MessageID(), 50);
        QCOMPARE(m->Action(), qint32(pendrel::atcReply));
        QVERIFY(m->Body().startsWith(QStringLiteral("\r\n")));
        QVERIFY(m->Body().contains(QStringLiteral("Body of 50")));
        QVERIFY(m->Body().contains(QStringLiteral("Printer")));
        QVERIFY(!pendrel::client().MultiReplyMode);
        QVERIFY(!QApplication::overrideCursor());

        // A rapid reply: the template's text first.
        b.ShowMessage(pendrel::atcReply, QStringLiteral("Thanks for writing."));
        QCOMPARE(o.windows.windows.size(), 2);
        QVERIFY(o.windows.last()->message->Body().startsWith(
            QStringLiteral("Thanks for writing.\r\n")));
    }

    void openingRowsOfOneConversationGivesOneReply()
    {
        Opening o;
        QVERIFY(o.start());
        browser::frmBody &b = *o.c.body;
        // Two rows of one conversation open the list's row as one reply.
        selectRows(o.list(), {QStringLiteral("40A"), QStringLiteral("41A")});
        o.c.click(QStringLiteral("tbriReply"));
        QCOMPARE(o.windows.windows.size(), 1);
        QCOMPARE(o.windows.last()->message->MessageID(), 41);
        QCOMPARE(b.SelectedMessageCol().size(), 1);
        QVERIFY(!pendrel::client().MultiReplyMode);
    }

    void openingTwoConversationsRefusesAllButOneReply()
    {
        Opening o;
        QVERIFY(o.start());
        browser::frmBody &b = *o.c.body;
        // Two conversations: forward and read are refused, no window opens.
        selectRows(o.list(), {QStringLiteral("40A"), QStringLiteral("50A")});
        const struct
        {
            const char *tool;
            const char *text;
        } refused[] = {{"tbriForward", "Mutiple messages cannot be forwarded"},
                       {"RtclkRead", "Mutiple messages cannot be read"}};
        for (const auto &r : refused) {
            o.c.f.boxes().clear();
            o.c.click(QLatin1String(r.tool));
            QCOMPARE(o.c.f.boxes().texts(), QStringList{QLatin1String(r.text)});
            QCOMPARE(o.windows.windows.size(), 0);
            QVERIFY(!QApplication::overrideCursor());
        }

        // A reply to them is one composition in multi-reply mode.
        b.ShowMessage(pendrel::atcReply, QStringLiteral("T"));
        QCOMPARE(o.windows.windows.size(), 1);
        QCOMPARE(o.windows.last()->message->Body(), QStringLiteral("T"));
        QCOMPARE(o.windows.last()->multiReply, QStringLiteral("Multiple Reply"));
        QVERIFY(pendrel::client().MultiReplyMode);
        QCOMPARE(b.SelectedMessageCol().size(), 2);
    }

    void openingFromTheReplyTreeAndItsHistory()
    {
        Opening o;
        QVERIFY(o.start());
        browser::frmBody &b = *o.c.body;
        // A message of the reply tree opens as an ordinary reply.
        b.setMessageChoosen(false);
        rowlane::ListItem thread = b.LvThreads()->ListItems().Item(QStringLiteral("30A"));
        clickRow(b.LvThreads(), thread.Key());
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        b.TvMessages()->setCurrentItem(b.TvMessages()->topLevelItem(0)->child(0));
        QVERIFY(b.PreviewPane());
        // As a multi-reply composed before it left it, a reply from the tree ends that mode.
        pendrel::client().MultiReplyMode = true;
        b.Reply();
        QCOMPARE(o.windows.windows.size(), 1);
        QCOMPARE(o.windows.last()->message->MessageID(), 41);
        QVERIFY(!pendrel::client().MultiReplyMode);
        QVERIFY(o.windows.last()->message->Body().startsWith(QStringLiteral("\r\n")));

        // The history: a line break ahead of each message of the tree, for reading.
        b.ShowHistory();
        QCOMPARE(o.windows.windows.size(), 2);
        QCOMPARE(o.windows.last()->message->Action(), qint32(pendrel::atcRead));
        QCOMPARE(o.windows.last()->message->Body(), QStringLiteral("\r\nBody of 40\r\nBody of 41"));
        QVERIFY(o.windows.last()->message->Too().isEmpty());
    }

    void openingAnEmptyListOpensNothingThenTheFocusedPaneOpens()
    {
        Opening o;
        QVERIFY(o.start());
        browser::frmBody &b = *o.c.body;
        rowlane::ListViewCtrl *list = o.list();
        // An empty list opens nothing.
        openFolder(b, QStringLiteral("Deleted Items"));
        QCOMPARE(list->ListItems().Count(), 0);
        o.c.click(QStringLiteral("tbriReply"));
        QCOMPARE(o.windows.windows.size(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(b.updatesEnabled());

        // Opening by the focused pane: the folder tree opens its node, the list its row.
        b.TvFolderList()->setFocus();
        b.TvFolderList()->setCurrentItem(nodeNamed(b.TvFolderList(), QStringLiteral("Inbox")));
        b.Opened();
        QCOMPARE(list->ListItems().Count(), 3);
        clickRow(list, QStringLiteral("50A"));
        list->setFocus();
        b.Opened();
        QCOMPARE(o.windows.windows.size(), 1);
        QCOMPARE(o.windows.last()->message->Action(), qint32(pendrel::atcReply));
    }

    void openFromFile()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me, 0, QStringLiteral("Printer"));
        clienttest::WindowFactory windows;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QTemporaryDir dir;
        // The message the preview shows is current.
        pendrel::Message *before = b.MessageObj();
        QVERIFY(before);

        const QString cut = dir.filePath(QStringLiteral("cut.vqm"));
        const QString whole = dir.filePath(QStringLiteral("whole.VQM"));
        const QString same = dir.filePath(QStringLiteral("same.vqm"));
        {
            std::shared_ptr<pendrel::Message> m = c.f.app().Messages(1);
            QVERIFY(pendrel::SavedMessageFile::save(*m, same));
            m->setSubject(QStringLiteral("Kept"));
            QVERIFY(pendrel::SavedMessageFile::save(*m, whole));
            QFile::copy(whole, cut);
            QFile f(cut);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        }
        const struct
        {
            QString name;
            bool box;
        } refused[] = {{QString(), false},
                       {QStringLiteral("   "), false},
                       {dir.filePath(QStringLiteral("x.txt")), true},
                       {dir.filePath(QStringLiteral("x.vqm.exe")), true},
                       {dir.filePath(QStringLiteral("MISSING.VQM")), true},
                       {cut, true}};
        for (const auto &r : refused) {
            c.f.boxes().clear();
            b.OpenFromFile(r.name);
            QCOMPARE(c.f.boxes().count(), r.box ? 1 : 0);
            QCOMPARE(b.MessageObj(), before);
        }
        c.f.boxes().clear();
        b.OpenFromFile(dir.filePath(QStringLiteral("x.txt")));
        QCOMPARE(c.f.boxes().last().text, QStringLiteral("Not a valid file"));

        // A round trip; the upper-case extension is a saved message too.
        c.f.boxes().clear();
        b.OpenFromFile(whole);
        QCOMPARE(c.f.boxes().count(), 0);
        QVERIFY(b.MessageObj() != before);
        QCOMPARE(b.MessageObj()->Subject(), QStringLiteral("Kept"));
        // Its subject is not the stored mail's: it is a new mail now.
        QCOMPARE(b.MessageObj()->MessageID(), 0);
        b.OpenFromFile(same);
        QCOMPARE(c.f.boxes().count(), 0);
        QCOMPARE(b.MessageObj()->Subject(), QStringLiteral("Printer"));
        QCOMPARE(b.MessageObj()->MessageID(), 50);
        QCOMPARE(windows.windows.size(), 0);

        // A reply saved while its window was open opens again only for a user
        // with the reply right.
        const QString reply = dir.filePath(QStringLiteral("reply.vqm"));
        {
            std::shared_ptr<pendrel::Message> m = c.f.app().Messages(1);
            m->setAction(pendrel::atcReply);
            m->setShow(true);
            QVERIFY(pendrel::SavedMessageFile::save(*m, reply));
        }
        const auto shownBefore = windows.windows.size();
        c.f.app().User->AllowReply = false;
        c.f.boxes().clear();
        b.OpenFromFile(reply);
        QCOMPARE(c.f.boxes().texts(), QStringList{"Doesn't have reply permission"});
        QCOMPARE(windows.windows.size(), shownBefore);
        c.f.app().User->AllowReply = true;
        b.OpenFromFile(reply);
        QCOMPARE(windows.windows.size(), shownBefore + 1);
    }

    // The search window's actions on a found message.
    void searchWindowActions()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        for (qint32 id : {40, 41, 42})
            c.f.addMail(id, 30, 1, me);
        clienttest::WindowFactory windows;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        QVERIFY(c.f.app().FindObj);
        const auto found = [&] {
            return criteria::Recordset(
                QStringList(),
                c.f.db().query(QStringLiteral(
                    "SELECT nMsgId AS MessageID, nReferenceMsgId AS ReferenceID, nThreadId AS "
                    "ThreadID, sFrom AS FromId, sTo AS Too, '' AS Cc, '' AS Bcc, '' AS ReplyTo, "
                    "sSubject AS Subject, sTrimmedSubject AS TrimmedSubject, sMsgBody AS Body, "
                    "dtDateOfReceipt AS DtOfReceipt, dtDateOfReceipt AS DtOfSender, nDeleteFlag "
                    "AS DeletFlag, nOwnerId AS OwnerId, 0 AS MaskId, nStatus AS Status, 0 AS "
                    "Priority, 0 AS Age, 0 AS nColor, 'Support' AS AccountName, 1 AS "
                    "ThreadStatus, 0 AS Escalate, nDirection AS Direction, 0 AS Attachment FROM "
                    "tMessages ORDER BY nMsgId")));
        };
        const struct
        {
            qint32 operation;
            qint32 position;
            int windows;
            qint32 action;
        } opened[] = {{1, 1, 1, pendrel::atcRead},
                      {2, 2, 2, pendrel::atcReply},
                      {3, 3, 3, pendrel::atcForward},
                      {6, 1, 3, 0}};
        for (const auto &o : opened) {
            criteria::Recordset rs = found();
            qint32 position = o.position;
            qint32 operation = o.operation;
            c.f.app().FindObj->PropogateEvent(rs, position, operation);
            QCOMPARE(windows.windows.size(), o.windows);
            if (o.action)
                QCOMPARE(windows.last()->message->Action(), o.action);
        }
        // Without the reply right only reading opens a window.
        c.f.app().User->AllowReply = false;
        for (const auto &o : opened) {
            if (o.operation > 3)
                continue;
            c.f.boxes().clear();
            const auto before = windows.windows.size();
            criteria::Recordset rs = found();
            qint32 position = o.position;
            qint32 operation = o.operation;
            c.f.app().FindObj->PropogateEvent(rs, position, operation);
            const bool opens = o.action == pendrel::atcRead;
            QCOMPARE(windows.windows.size(), before + (opens ? 1 : 0));
            QCOMPARE(c.f.boxes().texts(),
                     opens ? QStringList() : QStringList{"Doesn't have reply permission"});
        }
        c.f.app().User->AllowReply = true;
        // 4 marks the found message (its row leaves the Inbox), 5 deletes it for good.
        criteria::Recordset rs = found();
        qint32 position = 1, operation = 4;
        c.f.app().FindObj->PropogateEvent(rs, position, operation);
        QCOMPARE(flag(c, 40), 1);
        QVERIFY(!b.LvMessages()->ListItems().contains(QStringLiteral("40A")));
        rs = found();
        position = 2;
        operation = 5;
        c.f.app().FindObj->PropogateEvent(rs, position, operation);
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 41")), 0);
        QCOMPARE(keys(b.LvMessages()), QStringList{"42A"});
    }

    // ------------------------------------------------------------ deletion

    // A command the user has no right to changes nothing and says why.
    void refusedWithoutTheRight_data()
    {
        QTest::addColumn<QString>("privileges"); // Read Reply Assign Delete Close
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("delete") << "11101"
                                << "delete"
                                << "Doesn't have delete permission";
        QTest::newRow("assign") << "11011"
                                << "assign"
                                << "Doesn't have assign permission";
    }
    void refusedWithoutTheRight()
    {
        QFETCH(QString, privileges);
        QFETCH(QString, command);
        QFETCH(QString, refusal);
        Client c(privileges);
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        clickRow(b.LvMessages(), QStringLiteral("40A"));
        c.f.boxes().clear();
        if (command == QLatin1String("delete"))
            b.DeleteMessages(false);
        else
            b.UserMessageAssign(other);
        QCOMPARE(c.f.boxes().texts(), QStringList{refusal});
        QCOMPARE(flag(c, 40), 0);
        QCOMPARE(
            c.f.value(QStringLiteral("SELECT nOwnerId FROM tMessages WHERE nMsgId = 40")).toInt(),
            me);
        QCOMPARE(b.LvMessages()->ListItems().Count(), 1);
    }

    void deletionInTheInboxAndDeletedItems()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        for (qint32 id : {40, 41, 42, 43, 44})
            c.f.addMail(id, 30, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        QCOMPARE(list->ListItems().Count(), 5);

        list->selectionModel()->clearSelection();
        c.f.boxes().clear();
        b.DeleteMessages(false);
        QCOMPARE(c.f.boxes().texts(), QStringList{"Nothing to Delete"});

        // No changes nothing.
        selectRows(list, {QStringLiteral("41A"), QStringLiteral("43A")});
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerNo);
        c.click(QStringLiteral("RtclkDeleteMsg"));
        QCOMPARE(c.f.boxes().texts(), QStringList{"Are you sure to delete the message"});
        QCOMPARE(c.f.boxes().last().icon, 2);
        QCOMPARE(list->ListItems().Count(), 5);

        // Yes marks the two; the unselected rows stay.
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        c.click(QStringLiteral("RtclkDeleteMsg"));
        QCOMPARE(c.f.boxes().count(), 1);
        QCOMPARE(keys(list), (QStringList{"40A", "42A", "44A"}));
        QCOMPARE(c.count(), QStringLiteral("3 Items"));
        QCOMPARE(flag(c, 41), 1);
        QCOMPARE(flag(c, 43), 1);
        QCOMPARE(flag(c, 42), 0);
        QVERIFY(!mainwindow::frmProgress::loaded() ||
                !mainwindow::frmProgress::loaded()->isVisible());

        // Deleting for good (Shift+Delete) asks only the permanent question.
        clickRow(list, QStringLiteral("44A"));
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(true);
        QCOMPARE(c.f.boxes().texts(), QStringList{"This will delete the message permanently"});
        QCOMPARE(c.f.boxes().last().icon, 10);
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 44")), 0);
        QCOMPARE(keys(list), (QStringList{"40A", "42A"}));

        // In Deleted Items the menu's Delete (the list focused) asks only the permanent question.
        openFolder(b, QStringLiteral("Deleted Items"));
        QCOMPARE(keys(list), (QStringList{"41A", "43A"}));
        clickRow(list, QStringLiteral("43A"));
        list->setFocus();
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        c.click(QStringLiteral("miEDelete"));
        QCOMPARE(c.f.boxes().texts(), QStringList{"This will delete the message permanently"});
        QCOMPARE(keys(list), QStringList{"41A"});
        QCOMPARE(c.count(), QStringLiteral("1 Items"));

        // Restore: no question, the row leaves Deleted Items.
        clickRow(list, QStringLiteral("41A"));
        c.f.boxes().clear();
        c.click(QStringLiteral("RtclkUnDeleteMsg"));
        QCOMPARE(c.f.boxes().count(), 0);
        QCOMPARE(list->ListItems().Count(), 0);
        QCOMPARE(c.count(), QStringLiteral("0 Items"));
        QCOMPARE(flag(c, 41), 0);
        // Restoring nothing opens and closes the progress window.
        b.UnDeleteMessages();
        QVERIFY(!mainwindow::frmProgress::loaded() ||
                !mainwindow::frmProgress::loaded()->isVisible());

        // The folder tree focused in the views set asks to delete the view; No keeps it.
        b.TvFolderList()->setFocus();
        b.TvFolderList()->setCurrentItem(nodeNamed(b.TvFolderList(), QStringLiteral("Inbox")));
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerNo);
        b.Delete();
        QCOMPARE(c.f.boxes().count(), 1);
    }

    void deletionWalks()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        for (qint32 id = 100; id < 130; ++id)
            c.f.addMail(id, 30, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        const auto deleted = [&](qint32 from, qint32 to) {
            return c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1 "
                                            "AND nMsgId BETWEEN ? AND ?"),
                             {from, to});
        };
        const auto rowsOf = [](qint32 from, qint32 to, qint32 skip = 0) {
            QStringList k;
            for (qint32 id = from; id <= to; ++id)
                if (id != skip)
                    k << QString::number(id) + QLatin1Char('A');
            return k;
        };

        // The walk's commits leave the log unsynced; its end, however it comes, syncs again
        // and gives the checkpoints back to the commits.
        const bool sqlite = c.f.db().dialect() == platform::db::Dialect::Sqlite;
        const auto setting = [](const QString &name) {
            return pendrel::client()
                .ClientConnection->scalar(QStringLiteral("PRAGMA ") + name)
                .toInt();
        };
        QList<int> syncInWalk;
        const QMetaObject::Connection seen =
            connect(list->model(), &QAbstractItemModel::rowsRemoved, this, [&] {
                if (sqlite)
                    syncInWalk << setting(QStringLiteral("synchronous"));
            });
        const auto settingsCameBack = [&] {
            if (!sqlite)
                return;
            QVERIFY(!syncInWalk.isEmpty());
            QCOMPARE(syncInWalk, QList<int>(syncInWalk.size(), 1)); // NORMAL
            QCOMPARE(setting(QStringLiteral("synchronous")), 2);    // FULL
            QVERIFY(setting(QStringLiteral("wal_autocheckpoint")) > 0);
            syncInWalk.clear();
        };

        // Cancel after the first rows: they stay deleted, the rest stay listed.
        selectRows(list, rowsOf(100, 119));
        c.f.boxes().enqueue(pickwell::AnswerYes);
        {
            CancelAt cancel(QStringLiteral("browser-deleting.png"));
            b.DeleteMessages(false);
        }
        QCOMPARE(deleted(100, 119), 1);
        QCOMPARE(list->ListItems().Count(), 29);
        QVERIFY(!b.walking());
        settingsCameBack();

        // A walk to its end, and one that stops at a mail gone meanwhile (the failure shown).
        selectRows(list, rowsOf(110, 118));
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QCOMPARE(deleted(100, 119), 10);
        QCOMPARE(list->ListItems().Count(), 20);
        settingsCameBack();
        c.f.db().execute(QStringLiteral("DELETE FROM tMessages WHERE nMsgId = 105"));
        selectRows(list, rowsOf(100, 109));
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QCOMPARE(c.f.boxes().count(), 2);
        QCOMPARE(deleted(100, 109), 4);
        QVERIFY(!b.walking());
        settingsCameBack();

        // A log-off inside the walk: the row not selected is never touched.
        selectRows(list, rowsOf(120, 129, 125));
        c.f.boxes().enqueue(pickwell::AnswerYes);
        QMetaObject::Connection logOff =
            connect(list->model(), &QAbstractItemModel::rowsRemoved, this, [&] {
                QObject::disconnect(logOff);
                QTimer::singleShot(0, &c.main(), [&] { c.click(QStringLiteral("miFLogOff")); });
            });
        b.DeleteMessages(false);
        QObject::disconnect(logOff);
        QCOMPARE(deleted(120, 129), 1);
        QCOMPARE(flag(c, 125), 0);
        QVERIFY(!b.walking());
        settingsCameBack();
        QObject::disconnect(seen);
    }

    // Selections with gaps: the rows selected leave together, by deletion and by an
    // assignment of interleaved conversations; every row left still opens its own mail
    // through its tag and is found by its key, and the count is the rows left.
    void scatteredSelections()
    {
        Client c;
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        // Conversations 30 to 32 take turns down the list.
        for (qint32 thread : {30, 31, 32})
            c.f.addThread(thread, 1, me);
        for (qint32 id = 100; id < 130; ++id)
            c.f.addMail(id, 30 + id % 3, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        rowlane::ListItemCollection &items = list->ListItems();
        const auto rowsLeftFindTheirMail = [&] {
            for (int n = 1; n <= items.Count(); ++n) {
                const rowlane::ListItem item = items.Item(n);
                QCOMPARE(items.Item(item.Key()).Index(), n);
                std::shared_ptr<pendrel::Message> m = c.f.app().Messages(item.Tag().toInt());
                QVERIFY(m);
                QCOMPARE(QString::number(m->MessageID()) + QLatin1Char('A'), item.Key());
            }
        };
        QCOMPARE(items.Count(), 30);

        // Three neighbours, two single rows and the last row.
        const QStringList gone{"101A", "102A", "103A", "110A", "120A", "129A"};
        selectRows(list, gone);
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1")),
                 6);
        QCOMPARE(items.Count(), 24);
        QCOMPARE(c.count(), QStringLiteral("24 Items"));
        for (const QString &key : gone)
            QVERIFY(!items.contains(key));
        rowsLeftFindTheirMail();

        // One row each of conversations 32 and 31: every row of both leaves, 30's stay.
        selectRows(list, {QStringLiteral("104A"), QStringLiteral("106A")});
        c.f.boxes().clear();
        b.UserMessageAssign(other);
        QCOMPARE(c.f.boxes().count(), 0);
        QStringList left = keys(list);
        QStringList expected;
        for (qint32 id = 100; id < 130; ++id)
            if (id % 3 == 0 && !gone.contains(QString::number(id) + QLatin1Char('A')))
                expected << QString::number(id) + QLatin1Char('A');
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(expected.size()));
        rowsLeftFindTheirMail();
    }

    void deletingAndRestoringConversations()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addQueued(60, 30, me);
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me);
        c.f.addThread(32, 1, me);
        c.f.addMail(55, 32, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        b.setMessageChoosen(false);
        rowlane::ListViewCtrl *threads = b.LvThreads();
        QCOMPARE(keys(threads), (QStringList{"30A", "31A", "32A"}));

        // The Outbox deletes only the queued mail; the received one stays.
        openFolder(b, QStringLiteral("Outbox"));
        QCOMPARE(keys(threads), QStringList{"30A"});
        clickRow(threads, QStringLiteral("30A"));
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        c.click(QStringLiteral("RtclkDeleteThread"));
        QCOMPARE(c.f.boxes().texts(), QStringList{"This will delete the message permanently"});
        QCOMPARE(threads->ListItems().Count(), 0);
        QCOMPARE(c.count(), QStringLiteral("0 Items"));
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox")), 0);
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 40 "
                                          "AND nDeleteFlag = 0")),
                 1);

        // Marked in the Inbox, then restored in Deleted Items with no question.
        openFolder(b, QStringLiteral("Inbox"));
        selectRows(threads, {QStringLiteral("31A"), QStringLiteral("32A")});
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        c.click(QStringLiteral("RtclkDeleteThread"));
        QCOMPARE(c.f.boxes().texts(), QStringList{"Are you sure to delete the message"});
        QCOMPARE(keys(threads), QStringList{"30A"});
        QCOMPARE(c.count(), QStringLiteral("1 Items"));
        QCOMPARE(flag(c, 50) + flag(c, 55), 2);
        openFolder(b, QStringLiteral("Deleted Items"));
        QCOMPARE(keys(threads), (QStringList{"31A", "32A"}));
        selectRows(threads, {QStringLiteral("31A"), QStringLiteral("32A")});
        c.f.boxes().clear();
        c.click(QStringLiteral("RtclkUnDeleteThread"));
        QCOMPARE(c.f.boxes().count(), 0);
        QCOMPARE(threads->ListItems().Count(), 0);
        QCOMPARE(c.count(), QStringLiteral("0 Items"));
        QCOMPARE(flag(c, 50) + flag(c, 55), 0);

        // The reply tree's Delete acts on its selected message; the last one takes the row too.
        openFolder(b, QStringLiteral("Inbox"));
        clickRow(threads, QStringLiteral("31A"));
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        b.TvMessages()->setCurrentItem(b.TvMessages()->topLevelItem(0));
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(true);
        QCOMPARE(c.f.boxes().texts(), QStringList{"This will delete the message permanently"});
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 50")), 0);
        QVERIFY(!threads->ListItems().contains(QStringLiteral("31A")));

        // A conversation in Deleted Items shows its mail that is not deleted: the Delete
        // key on it marks it, as in every folder, and never deletes it for good.
        c.f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nMsgId = 55"));
        c.f.addMail(56, 32, 1, me);
        openFolder(b, QStringLiteral("Deleted Items"));
        clickRow(threads, QStringLiteral("32A"));
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        b.TvMessages()->setCurrentItem(b.TvMessages()->topLevelItem(0));
        b.TvMessages()->setFocus();
        c.f.boxes().clear();
        c.f.boxes().enqueue(pickwell::AnswerYes);
        QTest::keyClick(b.TvMessages(), Qt::Key_Delete);
        QCOMPARE(c.f.boxes().texts(), QStringList{"Are you sure to delete the message"});
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 56")), 1);
        QCOMPARE(flag(c, 56), 1);
    }

    // ------------------------------------------------------------ closing, comment, category

    void closingCommentAndCategory()
    {
        Client c;
        const qint32 me = c.f.userId();
        c.f.addThread(30, 1, me);
        c.f.addMail(40, 30, 1, me);
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me);
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        const auto status = [&](qint32 thread) {
            return c.f
                .value(QStringLiteral("SELECT nStatus FROM tThread WHERE nThreadId = ?"), {thread})
                .toInt();
        };

        // Message mode: close does nothing.
        clickRow(b.LvMessages(), QStringLiteral("40A"));
        c.click(QStringLiteral("RtclkThreadClose"));
        QCOMPARE(status(30), 1);

        b.setMessageChoosen(false);
        rowlane::ListViewCtrl *threads = b.LvThreads();
        clickRow(threads, QStringLiteral("30A"));
        c.click(QStringLiteral("RtclkThreadClose"));
        QCOMPARE(status(30), 0);
        QCOMPARE(keys(threads), QStringList{"31A"});
        QCOMPARE(c.count(), QStringLiteral("1 Items"));

        // The comment opens below the pointer and is saved to its own thread
        // after a folder switch.
        QCursor::setPos(b.mapToGlobal(QPoint(200, 150)));
        clickRow(threads, QStringLiteral("31A"));
        c.click(QStringLiteral("RtclkComment"));
        clientdialogs::frmComment *note = b.commentWindow();
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->lblComment()->text(), QStringLiteral("Comment's-Thread 31"));
        QVERIFY(note->rtfComment()->toPlainText().isEmpty());
        QCOMPARE(note->pos(), QCursor::pos() + QPoint(-2, 10));
        dialogtest::saveScreenshot(note, QStringLiteral("browser-comment.png"));
        openFolder(b, QStringLiteral("Closed"));
        QCOMPARE(keys(threads), QStringList{"30A"});
        QTest::keyClicks(note->rtfComment(), QStringLiteral("Call back on Monday"));
        // Thread mode keeps the note; message mode saves and closes it.
        b.setMessageChoosen(false);
        QVERIFY(note->isVisible());
        b.setMessageChoosen(true);
        QVERIFY(!note->isVisible());
        QCOMPARE(c.f.value(QStringLiteral("SELECT sComment FROM tThread WHERE nThreadId = 31"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("Call back on Monday"));
        QCOMPARE(c.f.value(QStringLiteral("SELECT sComment FROM tThread WHERE nThreadId = 30"))
                     .toString()
                     .trimmed(),
                 QString());

        // The categories of the selected conversation in thread mode.
        b.setMessageChoosen(false);
        openFolder(b, QStringLiteral("Inbox"));
        clickRow(threads, QStringLiteral("31A"));
        c.click(QStringLiteral("RtclkCategorise"));
        QVERIFY(b.categoryWindow());
        QCOMPARE(b.categoryWindow()->threadId(), 31);
        QVERIFY(b.categoryWindow()->isVisible());
        clientdialogs::frmCategory *first = b.categoryWindow();
        b.Category();
        QCOMPARE(b.categoryWindow(), first);
        first->reject();
        QTRY_VERIFY(!b.categoryWindow());

        // A switch of the folder set closes the comment of the conversation left.
        c.click(QStringLiteral("RtclkComment"));
        QPointer<clientdialogs::frmComment> other = b.commentWindow();
        QVERIFY(other && other->isVisible());
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tUsers")));
        QVERIFY(!other || !other->isVisible());
    }

    void modeSwitchAndColumnChooser()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        const auto listed = [](clientdialogs::frmColumns &chooser) {
            QStringList texts;
            for (int i = 1; i <= chooser.lvColumns()->ListItems().Count(); ++i)
                texts << chooser.lvColumns()->ListItems().Item(i).Text();
            return texts;
        };
        c.click(QStringLiteral("miVColumns"));
        QVERIFY(b.Columns());
        clientdialogs::frmColumns &chooser = c.main().columnChooser();
        QVERIFY(chooser.isVisible());
        QVERIFY(listed(chooser).contains(QStringLiteral("Subject")));
        QVERIFY(c.tool(QStringLiteral("tbrscolumns"))->checked());
        b.setMessageChoosen(false);
        QVERIFY(listed(chooser).contains(QStringLiteral("Description")));
        QVERIFY(!listed(chooser).contains(QStringLiteral("Subject")));
        // Switched off it is hidden, and a mode switch leaves it hidden.
        c.click(QStringLiteral("miVColumns"));
        QVERIFY(!b.Columns());
        QVERIFY(!chooser.isVisible());
        QVERIFY(!c.tool(QStringLiteral("tbrscolumns"))->checked());
        b.setMessageChoosen(true);
        QVERIFY(!chooser.isVisible());
        // Shown without the flag or the check marks.
        b.ShowColumns1();
        QVERIFY(chooser.isVisible());
        QVERIFY(!b.Columns());
        QVERIFY(!c.tool(QStringLiteral("tbrscolumns"))->checked());
        chooser.hide();
        c.click(QStringLiteral("miVColumns"));
        QVERIFY(listed(chooser).contains(QStringLiteral("Subject")));
        // The report bar is hidden and its list entry unchecked on every switch.
        c.main().ab().band(QStringLiteral("tbrReportBar"))->setVisible(true);
        b.setMessageChoosen(false);
        QVERIFY(!c.main().ab().band(QStringLiteral("tbrReportBar"))->visible());

        // Enabling by name.
        b.EnableDisableMessageAction(false, false, false, false, false);
        QVERIFY(!c.tool(QStringLiteral("tbriReply"))->enabled());
        commandbar::Band *msg = c.main().ab().band(QStringLiteral("RtclkMsgHeader"));
        QVERIFY(!msg->tool(QStringLiteral("RtclkDeleteMsg"))->enabled());
        QVERIFY(!msg->tool(QStringLiteral("RtclkMsgAssign"))->visible());
        commandbar::Band *thread = c.main().ab().band(QStringLiteral("RtclkThreadHeader"));
        QVERIFY(!thread->tool(QStringLiteral("RtclkThreadClose"))->visible());
        QVERIFY(thread->tool(QStringLiteral("RtclkThreadClose"))->enabled());
        b.EnableDisableMessageAction(true, true, true, true, true);
        QVERIFY(c.tool(QStringLiteral("tbriReply"))->enabled());
        QVERIFY(msg->tool(QStringLiteral("RtclkMsgAssign"))->visible());
        b.EnableDisableUsersMenu();
        QVERIFY(!c.tool(QStringLiteral("miEDelete"))->enabled());
        b.EnableDisableAdvancedMenus(false);
        QVERIFY(!c.tool(QStringLiteral("tbrsthreads"))->enabled());
        b.EnableDisableAdvancedMenus(true);
        QVERIFY(c.tool(QStringLiteral("tbrsthreads"))->enabled());

        // A node click in the users set turns the delete tools off; the graphs check their
        // entry in the toolbar list.
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tUsers")));
        QTreeWidget *tree = b.TvFolderList();
        for (const char *name : {"miEDelete", "tbriDelete"})
            c.tool(QLatin1String(name))->setEnabled(true);
        QTreeWidgetItem *unassigned = nodeNamed(tree, QStringLiteral("UnAssigned"));
        QVERIFY(unassigned);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(unassigned).center());
        QVERIFY(!c.tool(QStringLiteral("miEDelete"))->enabled());
        QVERIFY(!c.tool(QStringLiteral("tbriDelete"))->enabled());
        c.tool(QStringLiteral("Reports"))->setChecked(false);
        b.folderBarClick(b.folderBar().tool(QStringLiteral("tReports")));
        QVERIFY(c.tool(QStringLiteral("Reports"))->checked());
    }
    // ------------------------------------------------------------ multi-reply

    void multiReplyAnswersEachOwnConversation()
    {
        MultiReply r;
        QVERIFY(r.c.start());
        browser::frmBody &b = *r.c.body;
        // Two own conversations: two replies, each to its sender, with the
        // composition's copies and attachment; the composition itself is not queued.
        QPointer<message::frmMessage> w = r.compose({QStringLiteral("41A"), QStringLiteral("50A")});
        QVERIFY(w);
        QVERIFY(pendrel::client().MultiReplyMode);
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("cc@x.com"));
        w->rtfToCcBcc(3)->setPlainText(QStringLiteral("bcc@y.com"));
        QVERIFY(QFileInfo(r.file).size() > 0);
        w->message()->Attachments()->Add(r.file);
        w->UctlMailEdit1()->setText(QStringLiteral("We are on it."));
        dialogtest::saveScreenshot(w->form(), QStringLiteral("browser-multireply.png"));
        // The replies go out from the browser a moment after the send, which
        // on a loaded machine may already be under way when Send returns.
        w->Send();
        QVERIFY(r.settled());
        QTRY_VERIFY(!w);
        QCOMPARE(r.queued(), 2);
        QCOMPARE(r.queued(QStringLiteral("sSubject = 'RE:Order' AND nThreadId = 30")), 1);
        QCOMPARE(r.queued(QStringLiteral("sSubject = 'RE:Printer' AND nThreadId = 31")), 1);
        QCOMPARE(r.queued(QStringLiteral("sTo = 'Customer <customer@example.com>' AND sCc = "
                                         "'cc@x.com;' AND sBcc = 'bcc@y.com;' AND "
                                         "nAttachmentCount = 1")),
                 2);
        const QString body =
            r.c.f.value(QStringLiteral("SELECT sMsgBody FROM tTempOutbox WHERE nThreadId = 30"))
                .toString();
        QVERIFY2(body.startsWith(QStringLiteral("We are on it.\r\n")), qPrintable(body));
        QVERIFY(body.contains(QStringLiteral("Body of 41")));
        QVERIFY(!pendrel::client().MultiReplyMode);
        QVERIFY(b.SelectedMessageCol().isEmpty());
    }

    void multiReplyTakesOverAnotherUsersConversationOnYes()
    {
        MultiReply r;
        QVERIFY(r.c.start());
        browser::frmBody &b = *r.c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        // Three conversations, the second another user's: one question, Yes takes it over.
        openFolder(b, QStringLiteral("Everything"));
        QVERIFY(list->ListItems().contains(QStringLiteral("52A")));
        QPointer<message::frmMessage> w =
            r.compose({QStringLiteral("50A"), QStringLiteral("52A"), QStringLiteral("53A")});
        QVERIFY(w);
        w->UctlMailEdit1()->setText(QStringLiteral("Noted."));
        r.c.f.boxes().clear();
        r.c.f.boxes().enqueue(pickwell::AnswerYes);
        w->Send();
        QVERIFY(r.settled());
        QCOMPARE(r.c.f.boxes().texts(), QStringList{"Do you want to take ownership"});
        QCOMPARE(r.queued(), 3);
        QCOMPARE(r.c.f.value(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = 32"))
                     .toInt(),
                 r.me);
        QVERIFY(!list->ListItems().contains(QStringLiteral("52A")));
        QVERIFY(!pendrel::client().MultiReplyMode);
    }

    void multiReplyStopsAtAnotherUsersConversationOnNo()
    {
        MultiReply r;
        QVERIFY(r.c.start());
        browser::frmBody &b = *r.c.body;
        // Answered No: "Send failed", the reply before stays, the rest get none.
        openFolder(b, QStringLiteral("Everything"));
        QPointer<message::frmMessage> w =
            r.compose({QStringLiteral("50A"), QStringLiteral("52A"), QStringLiteral("53A")});
        QVERIFY(w);
        // The replies go in the list's order; those before the other user's are sent.
        qsizetype before = 0;
        while (before < b.SelectedMessageCol().size() &&
               b.SelectedMessageCol().at(before).row.key != QLatin1String("52A"))
            ++before;
        QVERIFY(before < 3);
        r.c.f.boxes().clear();
        r.c.f.boxes().enqueue(pickwell::AnswerNo);
        w->Send();
        QVERIFY(r.settled());
        QCOMPARE(r.c.f.boxes().texts(),
                 (QStringList{"Do you want to take ownership", "Send failed"}));
        QCOMPARE(r.queued(), int(before));
        QVERIFY(!mainwindow::frmProgress::loaded() ||
                !mainwindow::frmProgress::loaded()->isVisible());
    }

    void multiReplyCancelledSendsNoFurtherReply()
    {
        MultiReply r;
        QVERIFY(r.c.start());
        // Cancel after the first of three: no further reply.
        openFolder(*r.c.body, QStringLiteral("Inbox"));
        QPointer<message::frmMessage> w =
            r.compose({QStringLiteral("41A"), QStringLiteral("50A"), QStringLiteral("53A")});
        QVERIFY(w);
        {
            CancelAt cancel;
            w->Send();
            QVERIFY(r.settled());
        }
        QCOMPARE(r.queued(), 1);
        QVERIFY(!pendrel::client().MultiReplyMode);
    }

    void multiReplyClosedUnsentCatchesNoLaterSend()
    {
        MultiReply r;
        QVERIFY(r.c.start());
        browser::frmBody &b = *r.c.body;
        QPointer<message::frmMessage> w = r.compose({QStringLiteral("41A"), QStringLiteral("50A")});
        QVERIFY(w);
        w->form()->close();
        QTRY_VERIFY(!w);
        std::shared_ptr<pendrel::Message> fresh = b.NewMessage();
        fresh->setShow(true);
        auto *plain = qobject_cast<message::frmMessage *>(fresh->window());
        QVERIFY(plain);
        plain->rtfToCcBcc(1)->setPlainText(QStringLiteral("new@x.com"));
        plain->rtfSubject()->setText(QStringLiteral("Hello"));
        // A composition that caught the send would be armed before the send returns.
        plain->Send();
        QVERIFY(!b.multiReplyArmed());
        QCOMPARE(r.queued(), 1);
        QCOMPARE(r.queued(QStringLiteral("sTo = 'new@x.com' AND sSubject = 'Hello'")), 1);
    }

    // ------------------------------------------------------------ assignment

    void assignment()
    {
        Client c;
        klaxotest::prepareMachine(c.f.t);
        klaxotest::KlaxoProcess server(c.f.t);
        const qint32 me = c.f.userId();
        const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
        c.f.addThread(30, 1, me);
        for (qint32 id : {40, 41, 42})
            c.f.addMail(id, 30, 1, me);
        c.f.addThread(31, 1, me);
        c.f.addMail(50, 31, 1, me);
        // Another conversation whose subject reads like the first one's number.
        c.f.addThread(32, 1, me);
        c.f.addMail(60, 32, 1, me, 0, QStringLiteral("30"));
        // Two conversations of two rows, and one whose subject reads like the first's number.
        for (qint32 thread : {33, 34}) {
            c.f.addThread(thread, 1, me);
            c.f.addMail(thread * 2 + 4, thread, 1, me);
            c.f.addMail(thread * 2 + 5, thread, 1, me);
        }
        c.f.addThread(35, 1, me);
        c.f.addMail(90, 35, 1, me, 0, QStringLiteral("33"));
        const QStringList later{"70A", "71A", "72A", "73A", "90A"};
        QVERIFY(c.start());
        QTRY_VERIFY(c.statusTool(QStringLiteral("Klaxo"))->enabled());
        browser::frmBody &b = *c.body;
        rowlane::ListViewCtrl *list = b.LvMessages();
        klaxotest::Peer colleague(server.address(), klaxotest::logOn(c.f.db(), other));
        QCOMPARE(colleague.command(QStringLiteral("register %1").arg(other)), QStringLiteral("ok"));
        const auto owner = [&](qint32 thread) {
            return c.f
                .value(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = ?"), {thread})
                .toInt();
        };

        // Three rows of one conversation: all leave, one alert reaches the colleague.
        selectRows(list, {QStringLiteral("40A"), QStringLiteral("41A"), QStringLiteral("42A")});
        c.f.boxes().clear();
        b.UserMessageAssign(other);
        QCOMPARE(keys(list), QStringList({"50A", "60A"}) + later);
        QCOMPARE(c.count(), QStringLiteral("7 Items"));
        QCOMPARE(owner(30), other);
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nThreadId = 30 "
                                          "AND nOwnerId = ?"),
                           {other}),
                 3);
        QVERIFY(colleague.waitForEvent(QStringLiteral("AfterAssign")));
        QCOMPARE(c.f.boxes().count(), 0);

        // To oneself: the rows leave, nobody is called.
        clickRow(list, QStringLiteral("50A"));
        b.UserMessageAssign(me);
        QCOMPARE(keys(list), QStringList{"60A"} + later);
        // An alert sent after it on the same connection is answered once the colleague has
        // it, and the colleague's answer to a ping comes after every alert it printed.
        c.f.app().Klaxo->StartTask(other);
        QCOMPARE(colleague.command(QStringLiteral("ping")), QStringLiteral("ok"));
        QCOMPARE(colleague.events(), QStringList({"AfterAssign", "AfterAssign"}));
        QCOMPARE(c.f.boxes().count(), 0);

        // The alert server out of reach: the assignment stands and nothing is shown.
        c.f.app().Klaxo = std::make_shared<klaxo::CMyClassProxy>();
        clickRow(list, QStringLiteral("60A"));
        b.UserMessageAssign(other);
        QCOMPARE(owner(32), other);
        QCOMPARE(keys(list), later);
        QCOMPARE(c.count(), QStringLiteral("5 Items"));
        QCOMPARE(c.f.boxes().count(), 0);

        // One row of each of two conversations: both conversations' rows leave, the look-alike
        // stays; then the last row, and the count reads 0.
        selectRows(list, {QStringLiteral("70A"), QStringLiteral("73A")});
        b.UserMessageAssign(other);
        QCOMPARE(owner(33), other);
        QCOMPARE(owner(34), other);
        QCOMPARE(keys(list), QStringList{"90A"});
        QCOMPARE(c.count(), QStringLiteral("1 Items"));
        clickRow(list, QStringLiteral("90A"));
        b.UserMessageAssign(other);
        QCOMPARE(list->ListItems().Count(), 0);
        QCOMPARE(c.count(), QStringLiteral("0 Items"));
        QCOMPARE(c.f.boxes().count(), 0);
    }
};

QTEST_MAIN(TestBrowserCommands)
#include "tst_browsercommands.moc"
