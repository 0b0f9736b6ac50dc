#include "client/core/application.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "platform/db/rowstream.h"
#include "user/users.h"

#include <QTest>

using pendrel::Application;

namespace {

// Thread 30 open, 31 follow-up, 32 closed, all the user's; thread 33 is
// another user's. Mail 45 is marked deleted, 55 is sent, 90 is queued.
void addMailbox(clienttest::Fixture &f, qint32 other)
{
    const qint32 me = f.userId();
    f.addThread(30, 1, me);
    f.addMail(40, 30, 1, me);
    f.addMail(45, 30, 1, me);
    f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nMsgId = 45"));
    f.addMail(55, 30, 2, me, 40);
    f.addQueued(90, 30, me, 40);
    f.addThread(31, 2, me, QStringLiteral("Critical"));
    f.addMail(60, 31, 1, me);
    f.addThread(32, 0, me);
    f.addMail(70, 32, 1, me);
    f.addThread(33, 1, other);
    f.addMail(80, 33, 1, other);
}

QVariantList owner(qint32 id)
{
    return {id, id};
}

QList<int> messageIds(Application &app)
{
    QList<int> ids;
    for (int i = 1; i <= app.MessageCount(); ++i)
        ids << app.Messages(i)->MessageID();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestFetch : public QObject
{
    Q_OBJECT

private slots:
    void folders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("inbox") << "Inbox" << QList<int>{40, 60};
        QTest::newRow("lower-case inbox") << "inbox" << QList<int>{40, 60};
        QTest::newRow("follow up") << "FollowUp" << QList<int>{60};
        QTest::newRow("closed") << "CLOSED" << QList<int>{70};
        QTest::newRow("sent") << "Sent" << QList<int>{55};
        QTest::newRow("deleted") << "Deleted" << QList<int>{45};
        QTest::newRow("outbox") << "Outbox" << QList<int>{90};
    }

    void folders()
    {
        QFETCH(QString, folder);
        QFETCH(QList<int>, ids);
        clienttest::Fixture f;
        addMailbox(f, f.addUser(QStringLiteral("OTHER")));
        Application &app = f.app();
        QVERIFY(app.Fetch(folder, pendrel::mtcMessages, owner(f.userId())));
        QCOMPARE(app.MessageCount(), ids.size());
        QCOMPARE(messageIds(app), ids);
    }

    void anotherUsersFolder()
    {
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        addMailbox(f, other);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(other)));
        QCOMPARE(messageIds(app), QList<int>{80});
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(0)));
        QCOMPARE(app.MessageCount(), 0);
    }

    void messagesByIndex()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        Application &app = f.app();
        QVERIFY(!app.Messages(1));
        QVERIFY(!app.Threads(1));
        QCOMPARE(f.boxes().count(), 0);
        QVERIFY(app.Fetch(QStringLiteral("Outbox"), pendrel::mtcMessages, owner(f.userId())));
        const auto byNumber = app.Messages(1);
        const auto byText = app.Messages(QStringLiteral("1"));
        QVERIFY(byNumber && byText);
        QCOMPARE(byText->MessageID(), byNumber->MessageID());
        QCOMPARE(byNumber->DatabaseTable(), int(pendrel::dtcOUTbox));
        QCOMPARE(byNumber->user(), f.user());
        f.boxes().clear();
        QVERIFY(!app.Messages(2));
        QVERIFY(!app.Messages(0));
        QCOMPARE(f.boxes().count(), 2);
    }

    void threadList()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        f.db().execute(QStringLiteral("UPDATE tThread SET sComment = 'Call back', nAge = 300 "
                                      "WHERE nThreadId = 31"));
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("FollowUp"), pendrel::mtcThreads, owner(f.userId())));
        QCOMPARE(app.ThreadCount(), 1);
        const auto t = app.Threads(1);
        QVERIFY(t);
        QCOMPARE(t->ThreadId(), 31);
        QCOMPARE(t->Description(), QStringLiteral("Thread 31"));
        QCOMPARE(t->Status(), QStringLiteral("2"));
        QCOMPARE(t->State(), QStringLiteral("Critical"));
        QCOMPARE(t->Age(), 300);
        QCOMPARE(t->Color(), 255);
        QCOMPARE(t->Comment(), QStringLiteral("Call back"));
        QCOMPARE(t->OpenDate().size(), QStringLiteral("dd/MM/yyyy HH:mm:ss").size());
        QCOMPARE(t->CloseDate(), QString());
        f.boxes().clear();
        QVERIFY(!app.Threads(2));
        QCOMPARE(f.boxes().count(), 1);
    }

    void otherMessageTypesPrepareOnly()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(f.userId())));
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcThreads, owner(f.userId())));
        QVERIFY(app.Fetch(QStringLiteral("Closed"), 0, owner(f.userId())));
        QVERIFY(app.Fetch(QStringLiteral("Closed"), 3, owner(f.userId())));
        QCOMPARE(app.MessageCount(), 2);
        QCOMPARE(app.ThreadCount(), 2);
    }

    void failedFetchKeepsTheLists()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(f.userId())));
        f.db().execute(QStringLiteral("DROP TABLE tViewHeader"));
        f.boxes().clear();
        QVERIFY(!app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(f.userId())));
        QVERIFY(f.boxes().count() >= 1);
        QCOMPARE(app.MessageCount(), 2);
        QVERIFY(app.Messages(2));
    }

    void threadMessages()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        pendrel::MessageThread t;
        t.setThreadId(30);
        QCOMPARE(t.MessageCount(), 0);
        QVERIFY(!t.Messages(1));
        t.OpenMessages(QStringLiteral("ignored"), 99);
        QCOMPARE(t.MessageCount(), 2); // received 40 and sent 55; 45 is marked deleted
        QList<int> ids{t.Messages(1)->MessageID(), t.Messages(2)->MessageID()};
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{40, 55}));
        t.OpenMessages();
        QCOMPARE(t.MessageCount(), 2);
    }

    void savedCommentReachesTheNextThreadObject()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("FollowUp"), pendrel::mtcThreads, owner(f.userId())));
        auto t = app.Threads(1);
        t->setComment(QStringLiteral("Promised a refund"));
        QVERIFY(t->Save());
        QCOMPARE(app.Threads(1)->Comment(), QStringLiteral("Promised a refund "));
    }

    void requeryBeforeAnyThreadFetch()
    {
        clienttest::Fixture f;
        f.boxes().clear();
        f.app().RequeryThreads();
        QCOMPARE(f.boxes().count(), 1);
    }

    void queuedReplyShowsInTheOutbox()
    {
        clienttest::Fixture f;
        addMailbox(f, 0);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(f.userId())));
        auto m = app.Messages(1);
        m->setAction(pendrel::atcReply);
        m->setToo(m->From());
        QVERIFY(m->Send());
        QVERIFY(app.Fetch(QStringLiteral("Outbox"), pendrel::mtcMessages, owner(f.userId())));
        QCOMPARE(app.MessageCount(), 2);

        // Marked deleted it leaves the Outbox; undeleted it comes back.
        auto queued = app.Messages(1);
        QVERIFY(queued->Delete(pendrel::dmcMark));
        QVERIFY(app.Fetch(QStringLiteral("Outbox"), pendrel::mtcMessages, owner(f.userId())));
        QCOMPARE(app.MessageCount(), 1);
        QVERIFY(queued->UnDelete());
        QVERIFY(app.Fetch(QStringLiteral("Outbox"), pendrel::mtcMessages, owner(f.userId())));
        QCOMPARE(app.MessageCount(), 2);
    }

    // A client held to one list reader with two lists open at once: the first, longer than
    // a reader reads ahead and not read on, still lets the second be listed, and comes whole.
    void cappedReadersStillList()
    {
        clienttest::Fixture f;
        const qint32 me = f.userId();
        constexpr int Rows = int(platform::db::RowStream::MaxQueued) + 3000;
        f.addThread(30, 1, me);
        f.db().execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, sSubject, "
                                      "nDirection, nOwnerId, nDeleteFlag) WITH RECURSIVE n(i) AS "
                                      "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                      "SELECT i, 30, 'Subject', 1, ?, 0 FROM n"),
                       {Rows, me});
        f.db().setListReaderLimit(1);
        Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, owner(me)));
        QVERIFY(!app.MessageRows().isWhole());
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcThreads, owner(me)));
        QCOMPARE(app.ThreadCount(), 1);
        QCOMPARE(app.Threads(1)->ThreadId(), 30);
        QCOMPARE(app.MessageCount(), Rows);
        QCOMPARE(app.Messages(Rows)->ThreadId(), 30);
    }
};

QTEST_MAIN(TestFetch)
#include "tst_fetch.moc"
