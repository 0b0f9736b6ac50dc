#include "client/core/attachmentfolders.h"
#include "client/core/changebatch.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "clientfixture.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using pendrel::ChangeBatch;
using pendrel::ClientTexts;
using pendrel::Message;
using pendrel::MessageThread;

namespace {

int flag(clienttest::Fixture &f, qint32 id)
{
    return f.count(QStringLiteral("SELECT nDeleteFlag FROM tMessages WHERE nMsgId = ?"), {id});
}

// What each object raised, in the order raised.
struct Events
{
    QStringList seen;
    void watch(Message &m, const QString &name)
    {
        QObject::connect(&m, &Message::Deleted, [this, name](qint32 type) {
            seen << QStringLiteral("%1 Deleted %2").arg(name).arg(type);
        });
        QObject::connect(&m, &Message::ThreadDeleted,
                         [this, name] { seen << name + QStringLiteral(" ThreadDeleted"); });
        QObject::connect(&m, &Message::UnDeleted,
                         [this, name] { seen << name + QStringLiteral(" UnDeleted"); });
        QObject::connect(&m, &Message::Assigned, [this, name](qint32 from, qint32 to) {
            seen << QStringLiteral("%1 Assigned %2 %3").arg(name).arg(from).arg(to);
        });
    }
    void watch(MessageThread &t, const QString &name)
    {
        QObject::connect(&t, &MessageThread::Deleted, [this, name](qint32 type) {
            seen << QStringLiteral("%1 Deleted %2").arg(name).arg(type);
        });
        QObject::connect(&t, &MessageThread::UnDeleted,
                         [this, name] { seen << name + QStringLiteral(" UnDeleted"); });
    }
};

} // namespace

class TestChangeBatch : public QObject
{
    Q_OBJECT

private slots:
    // Many changes, one commit: nothing is raised before it, everything after,
    // in the order of the changes; the database holds them all.
    void eventsFollowTheCommitInOrder()
    {
        clienttest::Fixture f;
        const qint32 me = f.userId();
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        f.addThread(30, 1, me);
        f.addMail(40, 30, 1, me);
        f.addThread(31, 1, me);
        f.addMail(41, 31, 1, me);
        f.addThread(32, 1, me);
        f.addMail(42, 32, 1, me);
        f.addThread(33, 1, me);
        f.addMail(43, 33, 1, me);
        f.addMail(44, 33, 1, me);
        f.addThread(34, 1, me);
        f.addMail(45, 34, 1, me);
        f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nMsgId = 41"));
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 42, QStringLiteral("a.txt"));
        auto marked = f.stored(40, 30, pendrel::dtcInbox);
        auto restored = f.stored(41, 31, pendrel::dtcInbox);
        auto removed = f.stored(42, 32, pendrel::dtcInbox);
        auto assigned = f.stored(43, 33, pendrel::dtcInbox, me);
        MessageThread thread;
        thread.setThreadId(34);
        Events events;
        events.watch(*marked, "40");
        events.watch(*restored, "41");
        events.watch(*removed, "42");
        events.watch(*assigned, "43");
        events.watch(thread, "t34");

        ChangeBatch batch;
        QVERIFY(batch.Delete(*marked, pendrel::dmcMark));
        QVERIFY(batch.UnDelete(*restored));
        QVERIFY(batch.Delete(*removed, pendrel::dmcPermanent));
        QVERIFY(batch.Assign(*assigned, seven));
        QVERIFY(batch.Delete(thread, pendrel::dmcMark));
        QCOMPARE(batch.pending(), 5);
        QVERIFY(events.seen.isEmpty());
        // The files of a mail removed for good stay until its removal stands.
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(assigned->OwnerId(), seven);

        QVERIFY(batch.commit());
        QCOMPARE(batch.pending(), 0);
        QCOMPARE(
            events.seen,
            (QStringList{"40 Deleted 1", "41 UnDeleted", "42 ThreadDeleted", "42 Deleted 2",
                         QStringLiteral("43 Assigned %1 %2").arg(me).arg(seven), "t34 Deleted 1"}));
        QCOMPARE(flag(f, 40), 1);
        QCOMPARE(flag(f, 41), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 42")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThread WHERE nThreadId = 32")), 0);
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nThreadId = 33 AND "
                                        "nOwnerId = ?"),
                         {seven}),
                 2);
        QCOMPARE(flag(f, 45), 1);
        // A batch goes on after its commit, in a transaction of its own.
        QVERIFY(batch.UnDelete(*marked));
        QVERIFY(batch.commit());
        QCOMPARE(flag(f, 40), 0);
        QCOMPARE(events.seen.last(), QStringLiteral("40 UnDeleted"));
    }

    // A change that fails is shown and undone to its own start; the changes
    // before it stand (committed, their events raised before the box), and the
    // batch takes further changes. Also a failure of the database itself,
    // which on PostgreSQL spoils the transaction up to the savepoint.
    void aFailureKeepsTheChangesBeforeIt()
    {
        clienttest::Fixture f;
        f.addThread(30, 1, f.userId());
        f.addMail(40, 30, 1, f.userId());
        f.addMail(41, 30, 1, f.userId());
        f.addMail(42, 30, 1, f.userId());
        f.addMail(43, 30, 1, f.userId());
        f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nMsgId = 43"));
        auto first = f.stored(40, 30, pendrel::dtcInbox);
        auto gone = f.stored(99, 30, pendrel::dtcInbox);
        auto third = f.stored(41, 30, pendrel::dtcInbox);
        auto restored = f.stored(43, 30, pendrel::dtcInbox);
        auto last = f.stored(42, 30, pendrel::dtcInbox);
        Events events;
        events.watch(*first, "40");
        events.watch(*gone, "99");
        events.watch(*third, "41");
        events.watch(*restored, "43");
        events.watch(*last, "42");
        // The box comes after the event of the change before: boxes seen at each event.
        QList<int> boxesAt;
        for (Message *m : {first.get(), third.get()})
            QObject::connect(m, &Message::Deleted, [&] { boxesAt << f.boxes().count(); });

        f.boxes().clear();
        ChangeBatch batch;
        QVERIFY(batch.Delete(*first, pendrel::dmcMark));
        QVERIFY(!batch.Delete(*gone, pendrel::dmcMark));
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::MessageNotFound});
        QCOMPARE(batch.pending(), 0);
        QCOMPARE(flag(f, 40), 1);
        QCOMPARE(events.seen, QStringList{"40 Deleted 1"});
        QCOMPARE(boxesAt, QList<int>{0});

        QVERIFY(batch.Delete(*third, pendrel::dmcMark));
        // The restore reaches the queued mails' table after the stored mail's:
        // without that table its first statement is undone with it.
        f.db().execute(QStringLiteral("ALTER TABLE tTempOutbox RENAME TO tTempOutboxAway"));
        const bool failed = !batch.UnDelete(*restored);
        f.db().execute(QStringLiteral("ALTER TABLE tTempOutboxAway RENAME TO tTempOutbox"));
        QVERIFY(failed);
        QCOMPARE(f.boxes().count(), 2);
        QCOMPARE(boxesAt, (QList<int>{0, 1}));
        QCOMPARE(flag(f, 41), 1);
        QCOMPARE(flag(f, 43), 1);
        QVERIFY(batch.Delete(*last, pendrel::dmcMark));
        QVERIFY(batch.commit());
        QCOMPARE(flag(f, 42), 1);
        QCOMPARE(events.seen, (QStringList{"40 Deleted 1", "41 Deleted 1", "42 Deleted 1"}));
    }

    // The checks of the objects' own members hold in a batch.
    void theChecksHold()
    {
        clienttest::Fixture f(QStringLiteral("11001")); // neither assign nor delete
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        f.addThread(30, 1, f.userId());
        f.addMail(40, 30, 1, f.userId());
        auto m = f.stored(40, 30, pendrel::dtcInbox, f.userId());
        MessageThread thread;
        thread.setThreadId(30);
        ChangeBatch batch;
        f.boxes().clear();
        QVERIFY(!batch.Delete(*m, pendrel::dmcMark));
        QVERIFY(!batch.Delete(thread, pendrel::dmcMark));
        QVERIFY(!batch.Assign(*m, seven));
        QVERIFY(!batch.UnDelete(*m));
        QCOMPARE(f.boxes().texts(),
                 (QStringList{ClientTexts::NoDeletePermission, ClientTexts::NoDeletePermission,
                              ClientTexts::NoAssignPermission, ClientTexts::NoDeletePermission}));
        // Refused without a word: nobody, thread 0, a folder that deletes nothing.
        QVERIFY(!batch.Assign(*m, 0));
        MessageThread none;
        QVERIFY(!batch.UnDelete(none));
        QCOMPARE(f.boxes().count(), 4);
        QCOMPARE(batch.pending(), 0);
        QVERIFY(batch.commit());
        QCOMPARE(flag(f, 40), 0);
        QCOMPARE(m->OwnerId(), f.userId());
    }

    // Dropped without a commit: nothing stands, nothing is raised, the fields
    // changed are put back. An object gone before the commit raises nothing.
    void droppedOrGone()
    {
        clienttest::Fixture f;
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        f.addThread(30, 1, f.userId());
        f.addMail(40, 30, 1, f.userId());
        f.addMail(41, 30, 1, f.userId());
        auto m = f.stored(40, 30, pendrel::dtcInbox, f.userId());
        QSignalSpy assigned(m.get(), &Message::Assigned);
        {
            ChangeBatch batch;
            QVERIFY(batch.Assign(*m, seven));
            QCOMPARE(m->OwnerId(), seven);
        }
        QCOMPARE(m->OwnerId(), f.userId());
        QCOMPARE(assigned.count(), 0);
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nOwnerId = ?"), {seven}),
            0);
        QVERIFY(!f.db().inTransaction());

        ChangeBatch batch;
        auto gone = f.stored(41, 30, pendrel::dtcInbox);
        QVERIFY(batch.Delete(*gone, pendrel::dmcMark));
        gone.reset();
        QVERIFY(batch.commit());
        QCOMPARE(flag(f, 41), 1);
    }

    // A command's slices: while it lasts its commits leave the log unsynced and copy
    // nothing back, a checkpoint inside a transaction waits, a sync or checkpoint between
    // slices keeps the settings, and the end gives both back, also when a change failed and
    // the command ended without finish(). What it committed is there for a connection of
    // its own.
    void slicedWritesGiveTheSettingsBack_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("finished") << true;
        QTest::newRow("a change failed") << false;
    }
    void slicedWritesGiveTheSettingsBack()
    {
        QFETCH(bool, finished);
        clienttest::Fixture f;
        f.addThread(30, 1, f.userId());
        f.addMail(40, 30, 1, f.userId());
        f.addMail(41, 30, 1, f.userId());
        platform::db::Database &db = f.db();
        const bool sqlite = db.dialect() == platform::db::Dialect::Sqlite;
        const auto setting = [&](const QString &name) {
            return db.queryFirst(QStringLiteral("PRAGMA ") + name)->value(0).toInt();
        };
        const QString checkpoints = QStringLiteral("wal_autocheckpoint");
        const QString sync = QStringLiteral("synchronous");
        constexpr int Normal = 1;
        constexpr int Full = 2;
        const int pages = sqlite ? setting(checkpoints) : 0;
        if (sqlite)
            QCOMPARE(setting(sync), Full);
        f.boxes().clear();
        {
            pendrel::SlicedWrites writes;
            if (sqlite) {
                QCOMPARE(setting(checkpoints), 0);
                QCOMPARE(setting(sync), Normal);
            }
            auto m = f.stored(40, 30, pendrel::dtcInbox);
            auto next = f.stored(41, 30, pendrel::dtcInbox);
            auto gone = f.stored(99, 30, pendrel::dtcInbox);
            ChangeBatch batch;
            QVERIFY(batch.Delete(*m, pendrel::dmcMark));
            writes.checkpoint();
            QVERIFY(batch.commit());
            writes.sync();
            writes.checkpoint();
            if (sqlite)
                QCOMPARE(setting(sync), Normal);
            QVERIFY(batch.Delete(*next, pendrel::dmcMark));
            if (finished) {
                QVERIFY(batch.commit());
                writes.finish();
                if (sqlite)
                    QCOMPARE(setting(sync), Full);
            } else {
                QVERIFY(!batch.Delete(*gone, pendrel::dmcMark));
            }
        }
        QCOMPARE(f.boxes().count(), finished ? 0 : 1);
        if (sqlite) {
            QCOMPARE(setting(sync), Full);
            QCOMPARE(setting(checkpoints), pages);
        }
        QVERIFY(!db.inTransaction());
        std::unique_ptr<platform::db::Database> other = db.unopenedCopy();
        other->open();
        QCOMPARE(other
                     ->scalar(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1 "
                                             "AND nMsgId IN (40, 41)"))
                     .toInt(),
                 2);
    }
};

QTEST_MAIN(TestChangeBatch)
#include "tst_changebatch.moc"
