// The browser window's message list over the fetch of each database: a long
// folder listed in slices, and the sort of what arrived by each column's type.
#include "client/browser/tests/browserclient.h"
#include "client/core/message.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"

#include <QTimer>
#include <QTreeWidget>

using browsertest::Client;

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
        c.f.db().execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO tMessages (nMsgId, nThreadId, sFrom, sSubject, "
                           "sMsgBody, nDirection, nOwnerId, nStatus, nAttachmentCount) SELECT "
                           "i, 30, 'Customer', 'Order ' || i, 'Body', 1, ?, 1, i % 2 FROM n"),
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
};

QTEST_MAIN(TestBrowserLists)
#include "tst_browserlists.moc"
