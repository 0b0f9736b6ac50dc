// One owner per conversation while a team works on it: an assignment and the threading of
// a new mail of that conversation, in either order, and changes made on an owner that
// another user changed since the list was read.
#include "client/core/changebatch.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/mailfiling.h"
#include "server/thread/cls_thread.h"
#include "tests/support/testdatabase.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

using pendrel::ClientTexts;
using pendrel::Message;
using platform::db::Database;
using testsupport::TestDatabase;

namespace {

constexpr qint32 NewMail = 70;

// Thread 30: the customer's mails 40 and 52 and the reply 55, all of `owner`.
void addThread30(clienttest::Fixture &f, qint32 owner)
{
    f.addThread(30, 1, owner);
    f.addMail(40, 30, 1, owner);
    f.addMail(52, 30, 1, owner, 40);
    f.addMail(55, 30, 2, owner, 52);
    f.setCounter(QStringLiteral("Messages"), 100);
}

// The customer's next mail of the conversation, as the receipt stages it.
void stageNextMail(Database &db)
{
    mailflow::StagedMail s;
    s.msgId = NewMail;
    s.from = QStringLiteral("Customer <customer@example.com>");
    s.to = QStringLiteral("support@quorvel.test");
    s.subject = s.trimmedSubject = QStringLiteral("Subject");
    s.body = QStringLiteral("Once more ");
    s.accountName = QStringLiteral("Support");
    s.received = QDateTime::currentDateTime();
    platform::db::Transaction tx(db);
    mailflow::InboxStore(db).stage({s});
    tx.commit();
}

// Owners the conversation's mails have, each once.
QList<qint32> ownersOf30(clienttest::Fixture &f)
{
    QList<qint32> owners;
    for (const auto &row : f.db().query(
             QStringLiteral("SELECT DISTINCT nOwnerId FROM tMessages WHERE nThreadId = 30")))
        owners << row.toInt(QStringLiteral("nOwnerId"));
    return owners;
}

// Whether a statement of this database waits for a lock another transaction holds.
// SQLite's waits cannot be seen from outside: there the other side goes on at once.
bool someoneWaits(Database &observer)
{
    if (observer.dialect() != platform::db::Dialect::Postgres)
        return true;
    return observer
               .scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                      "current_database() AND wait_event_type = 'Lock'"))
               .toInt() > 0;
}

// Waits, bounded, until a statement waits for a lock or `done` is set.
void awaitLockWait(const clienttest::Fixture &f, const std::atomic<bool> &done)
{
    const std::unique_ptr<Database> observer = f.t.openAnother();
    QDeadlineTimer deadline(20000);
    while (!done && !someoneWaits(*observer) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The mail server's part on a connection of its own, on a thread of its own: threading and
// filing the staged mail in one transaction, held open at the end for `hold`.
class MailServerSide
{
public:
    MailServerSide(const clienttest::Fixture &f, std::function<void()> hold)
        : m_thread([this, &f, hold = std::move(hold)] {
              try {
                  std::shared_ptr<Database> db = f.t.openAnother();
                  if (!hold) {
                      mailflow::threadAndFileReceived(db, nullptr);
                  } else {
                      platform::db::Transaction tx(*db);
                      thread::Cls_Thread threads;
                      threads.Connect(db);
                      if (!threads.Thread(QStringLiteral("Inwards")) ||
                          !threads.lastError().isEmpty())
                          throw std::runtime_error(threads.lastError().toStdString());
                      threads.DisConnect();
                      mailflow::InboxStore(*db).fileAll();
                      hold();
                      tx.commit();
                  }
              } catch (const platform::ComError &e) {
                  m_failure = e.description();
              } catch (const std::exception &e) {
                  m_failure = QString::fromUtf8(e.what());
              }
              done = true;
          })
    {
    }
    ~MailServerSide() { join(); }
    QString join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_failure;
    }

    std::atomic<bool> done{false};

private:
    QString m_failure;
    std::thread m_thread;
};

} // namespace

class TestOwnership : public QObject
{
    Q_OBJECT

private slots:
    // The assignment is open when the mail comes: threading waits for it and files the mail
    // under the new owner.
    void mailThreadedWhileAssignmentIsOpen()
    {
        clienttest::Fixture f;
        const qint32 three = f.addUser(QStringLiteral("THREE"));
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        addThread30(f, three);
        stageNextMail(f.db());
        auto m = f.stored(52, 30, pendrel::dtcInbox, three);
        {
            pendrel::ChangeBatch batch;
            QVERIFY(batch.Assign(*m, seven));
            MailServerSide server(f, {});
            awaitLockWait(f, server.done);
            QVERIFY(batch.commit());
            QCOMPARE(server.join(), QString());
        }
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = ?"), {NewMail}),
            1);
        QCOMPARE(ownersOf30(f), QList<qint32>{seven});
    }

    // The mail's threading is open when the assignment comes: the assignment waits for it
    // and moves the new mail with the others.
    void assignedWhileMailIsThreaded()
    {
        clienttest::Fixture f;
        const qint32 three = f.addUser(QStringLiteral("THREE"));
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        addThread30(f, three);
        stageNextMail(f.db());
        auto m = f.stored(52, 30, pendrel::dtcInbox, three);

        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool go = false;
        MailServerSide server(f, [&] {
            std::unique_lock lock(mutex);
            held = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(30), [&] { return go; });
        });
        {
            std::unique_lock lock(mutex);
            QVERIFY(changed.wait_for(lock, std::chrono::seconds(30), [&] { return held; }));
        }
        std::atomic<bool> assigned{false};
        std::thread release([&] {
            awaitLockWait(f, assigned);
            std::lock_guard lock(mutex);
            go = true;
            changed.notify_all();
        });
        const bool ok = m->Assign(seven);
        assigned = true;
        release.join();
        QCOMPARE(server.join(), QString());
        QVERIFY(ok);
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = ?"), {NewMail}),
            1);
        QCOMPARE(ownersOf30(f), QList<qint32>{seven});
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = 30")),
                 seven);
    }

    // A batch holds conversations upwards, as threading does: one that goes down to a lower
    // conversation commits the changes before it first, so it never waits for a lower one
    // while holding a higher. Without row locks (SQLite) it stays one transaction.
    void batchHoldsConversationsUpwards_data()
    {
        QTest::addColumn<QList<qint32>>("order");
        QTest::newRow("upwards") << QList<qint32>{20, 30};
        QTest::newRow("downwards") << QList<qint32>{30, 20};
    }
    void batchHoldsConversationsUpwards()
    {
        QFETCH(QList<qint32>, order);
        clienttest::Fixture f;
        const qint32 three = f.addUser(QStringLiteral("THREE"));
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        std::map<qint32, std::shared_ptr<Message>> mails;
        for (const qint32 thread : {20, 30}) {
            f.addThread(thread, 1, three);
            f.addMail(thread + 10, thread, 1, three);
            mails[thread] = f.stored(thread + 10, thread, pendrel::dtcInbox, three);
        }
        const bool rowLocks = TestDatabase::onPostgres();
        const qint64 before = pendrel::ChangeBatch::commitsMade();
        pendrel::ChangeBatch batch;
        for (const qint32 thread : order)
            QVERIFY(batch.Assign(*mails[thread], seven));
        const bool down = order.first() > order.last();
        QCOMPARE(pendrel::ChangeBatch::commitsMade() - before, rowLocks && down ? 1 : 0);
        if (rowLocks) {
            // What another writer finds: the last conversation held, the one before it only
            // when it was lower.
            const std::unique_ptr<Database> other = f.t.openAnother();
            const auto held = [&other](qint32 thread) {
                platform::db::Transaction tx(*other);
                try {
                    other->query(QStringLiteral("SELECT nThreadId FROM tThread WHERE nThreadId "
                                                "= ? FOR UPDATE NOWAIT"),
                                 {thread});
                } catch (const platform::db::DbError &) {
                    return true;
                }
                return false;
            };
            QVERIFY(held(order.last()));
            QCOMPARE(held(order.first()), !down);
        }
        QVERIFY(batch.commit());
        for (const qint32 thread : {20, 30})
            QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = ?"),
                             {thread}),
                     seven);
    }

    // Another user assigned the conversation after this one's list was read.
    void assignOnAStaleOwner_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");
        QTest::newRow("to a third user") << "NINE" << true;
        QTest::newRow("to no one") << "" << true;
        QTest::newRow("to the same user") << "SEVEN" << false;
    }
    void assignOnAStaleOwner()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        clienttest::Fixture f;
        const qint32 three = f.addUser(QStringLiteral("THREE"));
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        const qint32 nine = f.addUser(QStringLiteral("NINE"));
        const qint32 now = meanwhile.isEmpty()                  ? 0
                           : meanwhile == QLatin1String("NINE") ? nine
                                                                : seven;
        addThread30(f, three);
        auto m = f.stored(52, 30, pendrel::dtcInbox, three);
        for (const char *table : {"tThread", "tMessages"})
            f.t.openAnother()->execute(
                QStringLiteral("UPDATE %1 SET nOwnerId = ? WHERE nThreadId = 30")
                    .arg(QLatin1String(table)),
                {now});
        QSignalSpy assigned(m.get(), &Message::Assigned);
        f.boxes().clear();
        QCOMPARE(m->Assign(seven), !refused);
        if (refused) {
            QCOMPARE(f.boxes().texts(),
                     QStringList{ClientTexts::OwnerChanged.arg(
                         meanwhile.isEmpty() ? ClientTexts::NoOwner : meanwhile)});
            QCOMPARE(assigned.count(), 0);
            QCOMPARE(ownersOf30(f), QList<qint32>{now});
            QCOMPARE(m->OwnerId(), now);
        } else {
            QCOMPARE(f.boxes().count(), 0);
            QCOMPARE(ownersOf30(f), QList<qint32>{seven});
        }
    }

    // A reply by the owner the list showed, after another user took the conversation: not
    // queued, and the next send asks before taking it over.
    void replyOnAStaleOwner()
    {
        clienttest::Fixture f;
        const qint32 nine = f.addUser(QStringLiteral("NINE"));
        addThread30(f, f.userId());
        auto m = f.stored(52, 30, pendrel::dtcInbox, f.userId());
        m->setAction(pendrel::atcReply);
        m->setToo(QStringLiteral("customer@example.com"));
        for (const char *table : {"tThread", "tMessages"})
            f.t.openAnother()->execute(
                QStringLiteral("UPDATE %1 SET nOwnerId = ? WHERE nThreadId = 30")
                    .arg(QLatin1String(table)),
                {nine});
        f.boxes().clear();
        QVERIFY(!m->Send());
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::OwnerChanged.arg("NINE")});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox")), 0);
        QCOMPARE(m->OwnerId(), nine);

        f.boxes().clear();
        f.boxes().enqueue(pickwell::AnswerYes);
        QVERIFY(m->Send());
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::TakeOwnership});
        QCOMPARE(ownersOf30(f), QList<qint32>{f.userId()});
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tTempOutbox")), f.userId());
    }
};

QTEST_MAIN(TestOwnership)
#include "tst_ownership.moc"
