#include "client/browser/decisions/deletedecision.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/decisions/multireply.h"
#include "client/core/application.h"
#include "client/core/changebatch.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/tests/clientfixture.h"
#include "user/userlist.h"
#include "user/users.h"
#include "views/view/viewobject.h"

#include <QSignalSpy>
#include <QTest>

using namespace browserdecisions;

namespace {

// Threads 30 and 33 are the user's; 31 belongs to nobody, 32 to OTHER. Mail 45
// is marked deleted and 90, 91 are queued (91 marked deleted).
void addMailbox(clienttest::Fixture &f, qint32 other)
{
    const qint32 me = f.userId();
    f.addThread(30, 1, me);
    f.addMail(40, 30, 1, me, 0, QStringLiteral("A refund please"));
    f.addMail(45, 30, 1, me);
    f.addMail(55, 30, 2, me, 40);
    f.addQueued(90, 30, me, 40);
    f.addQueued(91, 30, me, 40);
    f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nMsgId = 45"));
    f.db().execute(QStringLiteral("UPDATE tTempOutbox SET nDeleteflag = 1 WHERE nMsgId = 91"));
    f.addThread(31, 1, 0);
    f.addMail(60, 31, 1, 0);
    f.addThread(32, 1, other);
    f.addMail(70, 32, 1, other);
    f.addThread(33, 1, me);
    f.addMail(80, 33, 1, me, 0, QStringLiteral("Refund again"));
}

QList<int> messageIds(pendrel::Application &app)
{
    QList<int> ids;
    for (int i = 1; i <= app.MessageCount(); ++i)
        ids << app.Messages(i)->MessageID();
    std::sort(ids.begin(), ids.end());
    return ids;
}

qint32 saveView(const QString &name, const QString &mask, qint32 owner, qint32 type)
{
    view::ViewObject v;
    v.Connect(pendrel::client().ClientConnection);
    v.setName(name);
    v.setDescription(name);
    v.setBaseObject(QStringLiteral("Messages"));
    v.setMaskSql(mask);
    v.setOwnerID(owner);
    v.setViewType(type);
    if (!v.Save() || !v.Refresh())
        qFatal("The view could not be saved");
    return v.ID();
}

} // namespace

class TestBrowserFetch : public QObject
{
    Q_OBJECT

private slots:
    void routesFetchWhatTheNodeShows_data()
    {
        QTest::addColumn<QString>("folderSet");
        QTest::addColumn<bool>("messages");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("threads");
        QTest::newRow("inbox, messages") << "Views" << true << "Inbox"
                                         << "System" << QList<int>{40, 80} << 0;
        QTest::newRow("inbox, threads") << "Views" << false << "Inbox"
                                        << "System" << QList<int>{} << 2;
        QTest::newRow("outbox") << "Views" << true << "Outbox"
                                << "System" << QList<int>{90} << 0;
        QTest::newRow("unassigned") << "Users" << true << "0A"
                                    << "Messages" << QList<int>{60} << 0;
        QTest::newRow("another user") << "Users" << true << "OTHER"
                                      << "Users" << QList<int>{70} << 0;
    }
    void routesFetchWhatTheNodeShows()
    {
        QFETCH(QString, folderSet);
        QFETCH(bool, messages);
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(QList<int>, ids);
        QFETCH(int, threads);
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        addMailbox(f, other);
        if (key == QLatin1String("OTHER"))
            key = user::UserCollection::accessKeyOf(other);
        pendrel::Application &app = f.app();
        const RouteContext context{folderSet, messages, "AGENT", f.userId(),
                                   f.user()->UCollection.get()};
        const FolderRoute route = routeOf(NodeRef{key, key, parent}, context);
        QCOMPARE(runRoute(app, route), FetchOutcome::Fetched);
        if (messages)
            QCOMPARE(messageIds(app), ids);
        else
            QCOMPARE(app.ThreadCount(), threads);
    }

    void savedViewsAreFetchedByTheirId()
    {
        clienttest::Fixture f;
        addMailbox(f, f.addUser(QStringLiteral("OTHER")));
        const qint32 refunds =
            saveView(QStringLiteral("Refunds"),
                     QStringLiteral(" Messages.Subject Contains 'refund'"), f.userId(), 1);
        const qint32 mine =
            saveView(QStringLiteral("Mine"), QStringLiteral(" Messages.Subject Contains 'again'"),
                     f.userId(), 0);
        pendrel::Application &app = f.app();
        const RouteContext context{"Views", true, "AGENT", f.userId(), nullptr};
        // The node keeps a stale text: the id decides.
        FolderRoute route =
            routeOf(NodeRef{view::ViewCollection::keyOf(mine), "Refunds", "Private"}, context);
        QCOMPARE(route.kind, FolderRoute::Kind::SavedView);
        QCOMPARE(runRoute(app, route), FetchOutcome::Fetched);
        QCOMPARE(messageIds(app), QList<int>{80});
        route =
            routeOf(NodeRef{view::ViewCollection::keyOf(refunds), "Refunds", "Public"}, context);
        QCOMPARE(runRoute(app, route), FetchOutcome::Fetched);
        QCOMPARE(messageIds(app), (QList<int>{40, 80}));
    }

    void aFailedFetchIsReported()
    {
        clienttest::Fixture f;
        addMailbox(f, f.addUser(QStringLiteral("OTHER")));
        pendrel::Application &app = f.app();
        app.setShowErrorMessages(false);
        const RouteContext context{"Views", true, "AGENT", f.userId(), nullptr};
        QCOMPARE(runRoute(app, routeOf({"Inbox", "Inbox", "System"}, context)),
                 FetchOutcome::Fetched);
        // A view deleted since the tree was built.
        QCOMPARE(runRoute(app, routeOf({"77A", "Gone", "Public"}, context)), FetchOutcome::Failed);
        QCOMPARE(runRoute(app, routeOf({"Public", "Public", ""}, context)),
                 FetchOutcome::NotFetched);
    }

    void permanentThreadDeleteTakesOnlyWhatTheFolderShows()
    {
        clienttest::Fixture f;
        addMailbox(f, f.addUser(QStringLiteral("OTHER")));
        auto count = [&](const char *sql) { return f.count(QLatin1String(sql)); };
        pendrel::MessageThread thread;
        thread.setThreadId(30);
        QSignalSpy deleted(&thread, &pendrel::MessageThread::Deleted);

        const DeleteDecision outbox = decideDelete(true, true, "outbox", false);
        QVERIFY(outbox.permanent);
        {
            pendrel::ChangeBatch batch;
            QVERIFY(deleteConversation(batch, thread, outbox, "outbox", f.userId()));
            // The event waits for the commit.
            QCOMPARE(deleted.size(), 0);
            QVERIFY(batch.commit());
        }
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), int(pendrel::dmcPermanent));
        QCOMPARE(count("SELECT count(*) FROM tTempOutbox WHERE nThreadId = 30"), 1); // 91 stays
        QCOMPARE(count("SELECT count(*) FROM tMessages WHERE nThreadId = 30"), 3);

        pendrel::ChangeBatch batch;
        const DeleteDecision bin = decideDelete(true, true, "Deleted", false);
        QVERIFY(deleteConversation(batch, thread, bin, "Deleted", f.userId()));
        // Shift+Delete in the Inbox still removes the whole thread.
        pendrel::MessageThread other;
        other.setThreadId(33);
        QVERIFY(deleteConversation(batch, other, decideDelete(true, true, "Inbox", true), "Inbox",
                                   f.userId()));
        QVERIFY(batch.commit());
        QCOMPARE(count("SELECT count(*) FROM tMessages WHERE nThreadId = 30"), 2); // 45 went
        QCOMPARE(count("SELECT count(*) FROM tThread WHERE nThreadId = 30"), 1);
        QCOMPARE(count("SELECT count(*) FROM tThread WHERE nThreadId = 33"), 0);
    }

    void conversationReplyTakesTheComposition()
    {
        clienttest::Fixture f;
        addMailbox(f, f.addUser(QStringLiteral("OTHER")));
        pendrel::Application &app = f.app();
        QVERIFY(app.Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages, {f.userId(), f.userId()}));
        pendrel::Message composed;
        composed.SetUser(f.user());
        composed.setAction(pendrel::atcReply);
        composed.setBody(QStringLiteral("T"));
        composed.setCc(QStringLiteral("cc@example.com"));
        composed.setBcc(QStringLiteral("bcc@example.com"));
        std::shared_ptr<pendrel::Message> reply = app.Messages(1);
        QVERIFY(reply);
        const QString subject = reply->Subject();
        const QString from = reply->From();
        reply->setAction(composed.Action());
        const QString quote = reply->Body();
        fillConversationReply(*reply, composed);
        QCOMPARE(reply->Subject(), QStringLiteral("RE:") + subject);
        QCOMPARE(reply->Body(), QStringLiteral("T\r\n") + quote);
        QCOMPARE(reply->Too(), from);
        QCOMPARE(reply->Cc(), QStringLiteral("cc@example.com"));
        QCOMPARE(reply->Bcc(), QStringLiteral("bcc@example.com"));
        QCOMPARE(reply->sharedAttachments(), composed.sharedAttachments());
    }
};

QTEST_MAIN(TestBrowserFetch)
#include "tst_browserfetch.moc"
