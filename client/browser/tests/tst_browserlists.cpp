// The browser window's lists over the fetch of each database: a long folder and a
// long conversation list listed in slices, and the sort of what arrived by each
// column's type.
#include "client/browser/tests/browserclient.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/style/colours.h"

#include <QBrush>
#include <QTimer>
#include <QTreeWidget>

using browsertest::Client;

namespace {

// The numbers 1 to the first value bound, as `n(i)`, for the statement that follows.
const QString NumbersUpTo =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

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
        const qint32 me = c.f.userId();
        QVERIFY(c.start());
        browser::frmBody &b = *c.body;
        constexpr int Mails = 30000;
        c.f.addThread(30, 1, me);
        c.f.db().execute(NumbersUpTo + QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, "
                                                      "sFrom, sSubject, sMsgBody, nDirection, "
                                                      "nOwnerId, nStatus, nAttachmentCount) SELECT "
                                                      "i, 30, 'Customer', 'Order ' || i, 'Body', "
                                                      "1, ?, 1, i % 2 FROM n"),
                         {Mails, me});
        QTreeWidget *tree = b.TvFolderList();
        const auto found =
            tree->findItems(QStringLiteral("Inbox"), Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        tree->setCurrentItem(found.first());
        b.TvFolderList_KeyUp(Qt::Key_Return);
        const int first = b.LvMessages()->ListItems().Count();
        QVERIFY2(first > 0 && first < Mails, qPrintable(QString::number(first)));
        QCOMPARE(b.messagesListed(), first);
        // A turn of the loop comes before the last row.
        int listedAtFirstTurn = -1;
        QTimer::singleShot(0, [&] { listedAtFirstTurn = b.messagesListed(); });
        QTRY_VERIFY_WITH_TIMEOUT(b.listWhole(), 60000);
        QVERIFY2(listedAtFirstTurn < Mails, qPrintable(QString::number(listedAtFirstTurn)));
        rowlane::ListItemCollection &rows = b.LvMessages()->ListItems();
        QCOMPARE(rows.Count(), Mails);
        QCOMPARE(c.count(), QStringLiteral("%1 Items").arg(Mails));
        const rowlane::ListItem last = rows.Item(Mails);
        QCOMPARE(c.f.app().Messages(last.Tag())->MessageID(), last.Key().chopped(1).toInt());
        QCOMPARE(last.SubItems(5), last.Key().chopped(1));
        QVERIFY(rows.contains(QStringLiteral("%1A").arg(Mails)));

        // The message number sorts as a number: 10 after 9, the last row last.
        rowlane::ListViewCtrl *list = b.LvMessages();
        for (int i = 1; i <= b.flvMessages()->headerButtonCount(); ++i)
            if (b.flvMessages()->headerButton(i)->Tag() == QLatin1String("MessageId"))
                emit b.flvMessages()->headerButton(i)->Click();
        const auto keyAt = [&](int v) {
            return rowlane::ListItem(list, list->rowOfViewIndex(list->model()->index(v, 0))).Key();
        };
        QCOMPARE(keyAt(8), QStringLiteral("9A"));
        QCOMPARE(keyAt(9), QStringLiteral("10A"));
        QCOMPARE(keyAt(Mails - 1), QStringLiteral("%1A").arg(Mails));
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
        QTRY_VERIFY_WITH_TIMEOUT(b.threadListWhole(), 60000);
        QVERIFY2(listedAtFirstTurn < Threads, qPrintable(QString::number(listedAtFirstTurn)));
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
