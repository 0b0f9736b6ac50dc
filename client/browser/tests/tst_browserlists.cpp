// The browser window's lists over the fetch of each database: a long folder and a
// long conversation list listed in slices, one slice of their work a turn of the event
// loop, a long folder left for another, and the sort of what arrived by each column's
// type.
#include "client/browser/messagelistpane.h"
#include "client/browser/tests/browserclient.h"
#include "client/core/application.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "platform/style/colours.h"

#include <QBrush>
#include <QHeaderView>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using browsertest::Client;

namespace {

// The numbers 1 to the first value bound, as `n(i)`, for the statement that follows.
const QString NumbersUpTo =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// Looks at a list's fill at every turn of the event loop until the list is whole: a
// turn runs one slice of the fill's work, so between two looks the fetch read rows or
// the list listed them, never both.
class TurnWatch
{
public:
    TurnWatch(std::function<int()> read, std::function<int()> listed, std::function<bool()> whole)
        : m_read(std::move(read)), m_listed(std::move(listed)), m_whole(std::move(whole))
    {
        m_lastRead = m_read();
        m_lastListed = m_listed();
        post();
    }
    // Its posted looks point at it: it stays where it was made.
    TurnWatch(const TurnWatch &) = delete;
    TurnWatch &operator=(const TurnWatch &) = delete;
    bool done() const { return m_done; }
    // A turn in which rows were both read and listed.
    bool bothInOneTurn() const { return m_both; }

private:
    void post()
    {
        QTimer::singleShot(0, [this] {
            const int read = m_read();
            const int listed = m_listed();
            m_both = m_both || (read > m_lastRead && listed > m_lastListed);
            m_lastRead = read;
            m_lastListed = listed;
            if (m_whole())
                m_done = true;
            else
                post();
        });
    }

    std::function<int()> m_read, m_listed;
    std::function<bool()> m_whole;
    int m_lastRead = 0, m_lastListed = 0;
    bool m_both = false, m_done = false;
};

void addInboxMails(Client &c, int mails)
{
    const qint32 me = c.f.userId();
    c.f.addThread(30, 1, me);
    c.f.db().execute(NumbersUpTo + QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, "
                                                  "sFrom, sSubject, sMsgBody, nDirection, "
                                                  "nOwnerId, nStatus, nAttachmentCount) SELECT "
                                                  "i, 30, 'Customer', 'Order ' || i, 'Body', "
                                                  "1, ?, 1, i % 2 FROM n"),
                     {mails, me});
}

// The watch of the message list's fill in `c`'s window.
TurnWatch watchMessageFill(Client &c)
{
    browser::frmBody &b = *c.body;
    return TurnWatch([&c] { return c.f.app().MessageRows().rowsRead(); },
                     [&b] { return b.messageList().listed(); },
                     [&b] { return b.messageList().whole(); });
}

void enterFolder(browser::frmBody &b, const QString &text)
{
    QTreeWidget *tree = b.TvFolderList();
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    b.TvFolderList_KeyUp(Qt::Key_Return);
}

void enterInbox(browser::frmBody &b)
{
    enterFolder(b, QStringLiteral("Inbox"));
}

// A click on the message list's header button for the column `tag`.
void clickHeader(browser::frmBody &b, const QString &tag)
{
    for (int i = 1; i <= b.flvMessages()->headerButtonCount(); ++i)
        if (b.flvMessages()->headerButton(i)->Tag() == tag)
            emit b.flvMessages()->headerButton(i)->Click();
}

} // namespace

class TestBrowserLists : public QObject
{
    Q_OBJECT

private slots:
    // A long folder shows its first rows at once and the rest between turns of the
    // event loop, each row with its key and position, and the count once whole.
    void aLongFolderIsListedInSlices()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterInbox(b);
        const int first = b.LvMessages()->ListItems().Count();
        QVERIFY2(first > 0 && first < Mails, qPrintable(QString::number(first)));
        QCOMPARE(b.messageList().listed(), first);
        // A turn of the loop comes before the last row.
        int listedAtFirstTurn = -1;
        QTimer::singleShot(0, [&] { listedAtFirstTurn = b.messageList().listed(); });
        const TurnWatch turns = watchMessageFill(c);
        QTRY_VERIFY_WITH_TIMEOUT(b.messageList().whole(), 60000);
        QVERIFY2(listedAtFirstTurn < Mails, qPrintable(QString::number(listedAtFirstTurn)));
        QTRY_VERIFY(turns.done());
        QVERIFY(!turns.bothInOneTurn());
        rowlane::ListItemCollection &rows = b.LvMessages()->ListItems();
        QCOMPARE(rows.Count(), Mails);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Mails));
        const rowlane::ListItem last = rows.Item(Mails);
        QCOMPARE(c.f.app().Messages(last.Tag())->MessageID(), last.Key().chopped(1).toInt());
        QCOMPARE(last.SubItems(5), last.Key().chopped(1));
        QVERIFY(rows.contains(QStringLiteral("%1A").arg(Mails)));

        // The message number sorts as a number: 10 after 9, the last row last.
        rowlane::ListViewCtrl *list = b.LvMessages();
        clickHeader(b, QStringLiteral("MessageId"));
        const auto keyAt = [&](int v) {
            return rowlane::ListItem(list, list->rowOfViewIndex(list->model()->index(v, 0))).Key();
        };
        QCOMPARE(keyAt(8), QStringLiteral("9A"));
        QCOMPARE(keyAt(9), QStringLiteral("10A"));
        QCOMPARE(keyAt(Mails - 1), QStringLiteral("%1A").arg(Mails));
    }

    // A long folder left for the next list, once before it was whole and once after:
    // the next list gets every row while the rows left go between its turns.
    void aLongFolderLeftForAnother()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterInbox(b);
        QVERIFY(!b.messageList().whole());
        QTRY_VERIFY(b.messageList().listed() > 0);
        for (const bool whole : {false, true}) {
            QCOMPARE(b.messageList().whole(), whole);
            enterInbox(b);
            const TurnWatch turns = watchMessageFill(c);
            QTRY_VERIFY_WITH_TIMEOUT(turns.done(), 60000);
            QVERIFY(!turns.bothInOneTurn());
            rowlane::ListItemCollection &rows = b.LvMessages()->ListItems();
            QCOMPARE(rows.Count(), Mails);
            QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Mails));
            for (const int n : {1, Mails / 2, Mails}) {
                QCOMPARE(rows.Item(n).Tag().toInt(), n);
                QCOMPARE(c.f.app().Messages(n)->MessageID(), rows.Item(n).Key().chopped(1).toInt());
            }
        }
    }

    // The shown view deleted while its long list fills: none of its rows are listed
    // or counted after.
    void deletingTheShownViewStopsItsFill()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterFolder(b, QStringLiteral("Everything"));
        QVERIFY(!b.messageList().whole());
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteView();
        QTRY_COMPARE(c.count(), QStringLiteral("0 Items"));
        QCOMPARE(b.LvMessages()->ListItems().Count(), 0);
        // A fill still running adds rows at its next turn.
        QSignalSpy added(b.LvMessages()->itemsModel(), &QAbstractItemModel::rowsInserted);
        QVERIFY(!added.wait(1000));
        QCOMPARE(c.count(), QStringLiteral("0 Items"));
    }

    // A row taken out of a long list while it fills is not counted again by the fill.
    void aRowRemovedWhileTheListFillsIsNotCounted()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterInbox(b);
        rowlane::ListItemCollection &rows = b.LvMessages()->ListItems();
        rowlane::ListItem first = rows.Item(QStringLiteral("1A"));
        first.setSelected(true);
        b.LvMessages()->setSelectedItem(first);
        c.f.boxes().enqueue(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QVERIFY(!rows.contains(QStringLiteral("1A")));
        QVERIFY(!b.messageList().whole());
        QTRY_VERIFY_WITH_TIMEOUT(b.messageList().whole(), 60000);
        QCOMPARE(rows.Count(), Mails - 1);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Mails - 1));
    }

    // Scattered rows and a run of neighbours, marked deleted while the long folder is
    // still filling: they go together, the fill goes on below them, and every row left
    // finds its mail by its tag and its place by its key; the count is the rows left.
    void manyRowsDeletedFromAFillingList()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterInbox(b);
        QVERIFY(!b.messageList().whole());
        rowlane::ListViewCtrl *list = b.LvMessages();
        rowlane::ListItemCollection &rows = list->ListItems();
        const int listed = rows.Count();
        QVERIFY2(listed > 40, qPrintable(QString::number(listed)));
        QStringList gone;
        for (int n : {1, 2, 3, 4, 9, listed / 2, listed / 2 + 2, listed - 1, listed})
            gone << rows.Item(n).Key();
        list->selectionModel()->clearSelection();
        for (const QString &key : gone)
            rows.Item(key).setSelected(true);
        c.f.boxes().setFallback(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QVERIFY(!b.walking());
        QCOMPARE(c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1")),
                 int(gone.size()));
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(rows.Count()));
        QTRY_VERIFY_WITH_TIMEOUT(b.messageList().whole(), 60000);
        QCOMPARE(rows.Count(), Mails - int(gone.size()));
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Mails - int(gone.size())));
        for (const QString &key : gone)
            QVERIFY2(!rows.contains(key), qPrintable(key));
        for (int n = 1; n <= rows.Count(); ++n) {
            const rowlane::ListItem item = rows.Item(n);
            const int id = item.Key().chopped(1).toInt();
            QCOMPARE(item.SubItems(5), item.Key().chopped(1));
            QCOMPARE(rows.Item(item.Key()).Index(), n);
            if (n % 97 == 1 || n < 12 || n == rows.Count())
                QCOMPARE(c.f.app().Messages(item.Tag().toInt())->MessageID(), id);
        }
    }

    // A log-off while a deletion of many scattered rows goes slice by slice: the walk ends
    // at the slice it reached, and every selected mail is either marked and was taken out
    // of the list, or is left as it was; no mail outside the selection is touched.
    void logOffBetweenTheSlicesOfAWalk()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 4000;
        addInboxMails(c, Mails);
        enterInbox(b);
        QTRY_VERIFY_WITH_TIMEOUT(b.messageList().whole(), 60000);
        rowlane::ListViewCtrl *list = b.LvMessages();
        rowlane::ListItemCollection &rows = list->ListItems();
        QCOMPARE(rows.Count(), Mails);
        QSet<QString> selected;
        list->selectionModel()->clearSelection();
        for (int n = 1; n <= Mails; n += 3) {
            rows.Item(n).setSelected(true);
            selected.insert(rows.Item(n).Key());
        }
        // The keys of the rows the walk takes out, until the log-off; each slice's rows
        // leave the row header in one change, and the log-off comes after the second.
        QSet<QString> taken;
        bool loggingOff = false;
        int slices = 0;
        connect(
            list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                if (loggingOff)
                    return;
                for (int view = first; view <= last; ++view)
                    taken.insert(
                        rows.Item(list->rowOfViewIndex(list->model()->index(view, 0)) + 1).Key());
            });
        connect(list->verticalHeader(), &QHeaderView::sectionCountChanged, this,
                [&](int before, int after) {
                    if (after >= before || loggingOff || ++slices < 2)
                        return;
                    QTimer::singleShot(0, &c.main(), [&] {
                        loggingOff = true;
                        c.click(QStringLiteral("miFLogOff"));
                    });
                });
        c.f.boxes().setFallback(pickwell::AnswerYes);
        b.DeleteMessages(false);
        QVERIFY(!b.walking());
        QVERIFY(loggingOff);
        QVERIFY2(taken.size() > 0 && taken.size() < selected.size(),
                 qPrintable(QString::number(taken.size())));
        QSet<QString> marked;
        for (const auto &row :
             c.f.db().query(QStringLiteral("SELECT nMsgId FROM tMessages WHERE nDeleteFlag = 1")))
            marked.insert(row.text(QStringLiteral("nMsgId")) + QLatin1Char('A'));
        QCOMPARE(marked, taken);
        QVERIFY(marked.intersects(selected) && (marked - selected).isEmpty());
    }

    // A long folder listed while the list is shown sorted by a text column: the rows
    // come in steps and each step goes where a sort of every row puts it, so the whole
    // list ends in the sort's order with every row's position kept in its Tag.
    void aFolderListedWhileSortedEndsInTheSortsOrder()
    {
        Client c;
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        addInboxMails(c, Mails);
        enterInbox(b);
        QTRY_VERIFY_WITH_TIMEOUT(b.messageList().whole(), 60000);
        clickHeader(b, QStringLiteral("Subject"));
        rowlane::ListViewCtrl *list = b.LvMessages();
        QVERIFY(list->Sorted());

        enterInbox(b);
        QVERIFY(!b.messageList().whole());
        const TurnWatch turns = watchMessageFill(c);
        QTRY_VERIFY_WITH_TIMEOUT(turns.done(), 60000);
        QVERIFY(!turns.bothInOneTurn());
        // The last rows are merged into the order on the sort's thread.
        QTRY_VERIFY_WITH_TIMEOUT(!list->sortProxy()->sorting(), 60000);
        rowlane::ListItemCollection &rows = list->ListItems();
        QCOMPARE(rows.Count(), Mails);
        QString previous;
        for (int v = 0; v < Mails; ++v) {
            const rowlane::ListItem item(list, list->rowOfViewIndex(list->model()->index(v, 0)));
            const QString subject = QStringLiteral("Order ") + item.Key().chopped(1);
            QVERIFY2(previous.compare(subject, Qt::CaseInsensitive) < 0,
                     qPrintable(previous + QStringLiteral(" before ") + subject));
            QCOMPARE(c.f.app().Messages(item.Tag())->MessageID(), item.Key().chopped(1).toInt());
            previous = subject;
        }
    }

    // A long conversation list the same way: no conversation is made for a row, yet
    // each row shows what its conversation holds, in its colour, and opens it.
    void aLongConversationListIsListedInSlices()
    {
        Client c;
        const qint32 me = c.f.userId();
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Threads = 20000;
        c.f.db().execute(NumbersUpTo + QStringLiteral("INSERT INTO tThread (nThreadId, "
                                                      "sDescription, nAge, nStatus, sState, "
                                                      "nOwnerId) SELECT i, 'Order ' || i, i % 40, "
                                                      "1, 'Just Arrived', ? FROM n"),
                         {Threads, me});
        c.f.db().execute(NumbersUpTo + QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, "
                                                      "sFrom, sSubject, sMsgBody, nDirection, "
                                                      "nOwnerId, nStatus, nThreadStatus) SELECT "
                                                      "i, i, 'Customer', 'Order ' || i, 'Body', "
                                                      "1, ?, 1, 1 FROM n"),
                         {Threads, me});
        b.setMessageChoosen(false);
        rowlane::ListViewCtrl *list = b.LvThreads();
        const int first = list->ListItems().Count();
        QVERIFY2(first > 0 && first < Threads, qPrintable(QString::number(first)));
        QCOMPARE(b.threadsListed(), first);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(first));
        int listedAtFirstTurn = -1;
        QTimer::singleShot(0, [&] { listedAtFirstTurn = b.threadsListed(); });
        const TurnWatch turns([&] { return c.f.app().ThreadRows().rowsRead(); },
                              [&] { return b.threadsListed(); },
                              [&] { return b.threadListWhole(); });
        QTRY_VERIFY_WITH_TIMEOUT(b.threadListWhole(), 60000);
        QVERIFY2(listedAtFirstTurn < Threads, qPrintable(QString::number(listedAtFirstTurn)));
        QTRY_VERIFY(turns.done());
        QVERIFY(!turns.bothInOneTurn());
        rowlane::ListItemCollection &rows = list->ListItems();
        QCOMPARE(rows.Count(), Threads);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Threads));

        // First, middle and last rows: the cells and colour of their conversation.
        for (int n : {1, Threads / 2, Threads}) {
            const rowlane::ListItem row = rows.Item(n);
            QCOMPARE(row.Tag().toInt(), n);
            const std::shared_ptr<pendrel::MessageThread> t = c.f.app().Threads(row.Tag());
            QVERIFY(t);
            QCOMPARE(row.Key(), QStringLiteral("%1A").arg(t->ThreadId()));
            QCOMPARE(row.SubItems(1), QString::number(t->Age()));
            QCOMPARE(row.SubItems(2), QString::number(t->ThreadId()));
            QCOMPARE(row.SubItems(3), t->Description());
            QCOMPARE(row.SubItems(4), t->OpenDate());
            QCOMPARE(row.SubItems(5), t->CloseDate());
            QCOMPARE(row.SubItems(6), t->Status());
            QCOMPARE(row.SubItems(7), QString());
            const QVariant painted =
                list->itemsModel()->data(list->itemsModel()->index(n - 1, 2), Qt::ForegroundRole);
            QCOMPARE(painted.value<QBrush>().color(),
                     platform::style::fromBgr(quint32(t->Color())));
        }
        // A click on a late row builds its reply tree.
        const rowlane::ListItem last = rows.Item(Threads);
        list->setSelectedItem(last);
        emit list->ItemClick(last);
        QTRY_COMPARE(b.TvMessages()->topLevelItemCount(), 1);
        QVERIFY(b.TvMessages()->topLevelItem(0)->text(0).endsWith(
            QStringLiteral("~%1~0").arg(last.Key().chopped(1))));
    }
};

QTEST_MAIN(TestBrowserLists)
#include "tst_browserlists.moc"
