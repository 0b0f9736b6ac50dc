#include "platform/core/dates.h"
#include "platform/db/nextautonumber.h"
#include "server/thread/cls_thread.h"
#include "server/thread/tests/mailstorefixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace fixture;
using platform::db::Database;
using testsupport::TestDatabase;

namespace {

// The delivered ladder's lowest rung above 0 minutes: where new threads start.
const QString InitialState = QStringLiteral("Non Critical");

QStringList texts(const QList<Filed> &rows)
{
    QStringList out;
    for (const Filed &f : rows)
        out << toText(f);
    return out;
}

bool threadInbox(Database &db, QString *error = nullptr)
{
    thread::Cls_Thread t;
    t.Connect(std::shared_ptr<Database>(&db, [](Database *) {}));
    const bool ok = t.Thread(QStringLiteral("Inwards"));
    if (error)
        *error = t.lastError();
    return ok;
}

} // namespace

class TestThreadIncoming : public QObject
{
    Q_OBJECT
private slots:
    // Each row: the store before, the staged batch, and what threading leaves.
    // New customers and threads are numbered from 1 (the counters start at 0);
    // rows already in the store use numbers from 40 up.
    void threading_data()
    {
        QTest::addColumn<QList<Customer>>("customers");
        QTest::addColumn<QList<fixture::Thread>>("threads");
        QTest::addColumn<QList<Stored>>("stored");
        QTest::addColumn<QList<Staged>>("batch");
        QTest::addColumn<QList<Filed>>("filed");
        QTest::addColumn<QList<ThreadAfter>>("threadsAfter");
        QTest::addColumn<int>("customersAfter");

        const QString bob = QStringLiteral("Bob <bob@x.com>");
        const QString eve = QStringLiteral("eve@y.com");
        const Customer bob100{100, QStringLiteral("bob@x.com")};

        QTest::newRow("new sender")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, bob, "Hello"}} << QList<Filed>{{20, 1, 0, 0, 1}}
            << QList<ThreadAfter>{{1, 1, 20, 1}} << 1;
        QTest::newRow("one sender and subject, one batch")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, bob, "Hello"}, {21, "BOB@x.com", " Hello "}}
            << QList<Filed>{{20, 1, 0, 0, 1}, {21, 1, 0, 0, 1}} << QList<ThreadAfter>{{1, 2, 21, 1}}
            << 1;
        QTest::newRow("one sender, two subjects")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, bob, "Hello"}, {21, bob, "Other"}}
            << QList<Filed>{{20, 1, 0, 0, 1}, {21, 2, 0, 0, 1}}
            << QList<ThreadAfter>{{1, 1, 20, 1}, {2, 1, 21, 1}} << 1;
        QTest::newRow("reply to a sent mail")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{40, 0, 100}}
            << QList<Stored>{{10, 40, 1, bob, "support@us.example", "Order", 3},
                             {11, 40, 2, "support@us.example", "bob@x.com", "Order", 5},
                             {12, 40, 2, "support@us.example", "bob@x.com", "Order", 6}}
            << QList<Staged>{{20, "Bob <BOB@x.com>", "Order"}} << QList<Filed>{{20, 40, 12, 5, 100}}
            << QList<ThreadAfter>{{40, 2, 20, 100}} << 1;
        QTest::newRow("reply to a mail sent to several")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{40, 1, 100}}
            << QList<Stored>{{11, 40, 2, "support@us.example", "a@y.com; Bob <bob@x.com>", "Order",
                              5}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 40, 11, 5, 100}}
            << QList<ThreadAfter>{{40, 2, 20, 100}} << 1;
        QTest::newRow("sent mail before received mail")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{40, 1, 100}, {41, 1, 100}}
            << QList<Stored>{{10, 41, 1, bob, "support@us.example", "Order", 4},
                             {11, 40, 2, "support@us.example", bob, "Order", 5}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 40, 11, 5, 100}}
            << QList<ThreadAfter>{{40, 2, 20, 100}, {41, 1, 0, 100}} << 1;
        QTest::newRow("second mail before any reply")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{41, 1, 100}}
            << QList<Stored>{{10, 41, 1, "bob@x.com", "support@us.example", "Order", 4}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 41, 0, 4, 100}}
            << QList<ThreadAfter>{{41, 2, 20, 100}} << 1;
        QTest::newRow("deleted stored mail still matches")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{41, 1, 100}}
            << QList<Stored>{{10, 41, 1, bob, "support@us.example", "Order", 4, true}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 41, 0, 4, 100}}
            << QList<ThreadAfter>{{41, 2, 20, 100}} << 1;
        QTest::newRow("closed thread reopens as follow-up")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{42, 0, 100}}
            << QList<Stored>{{10, 42, 1, bob, "support@us.example", "Order", 0}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 42, 0, 0, 100}}
            << QList<ThreadAfter>{{42, 2, 20, 100}} << 1;
        QTest::newRow("XLD:42 joins thread 42")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{42, 1, 100}} << QList<Stored>{}
            << QList<Staged>{{20, eve, "Order XLD:42", 42, true}} << QList<Filed>{{20, 42, 0, 0, 1}}
            << QList<ThreadAfter>{{42, 2, 20, 100}} << 2;
        QTest::newRow("escalation after an earlier one")
            << QList<Customer>{} << QList<fixture::Thread>{{42, 1, 100}, {43, 1, 100}}
            << QList<Stored>{}
            << QList<Staged>{{20, eve, "Order", 43, true}, {21, eve, "Order", 42, true}}
            << QList<Filed>{{20, 43, 0, 0, 1}, {21, 43, 0, 0, 1}}
            << QList<ThreadAfter>{{42, 1, 0, 100}, {43, 2, 21, 100}} << 1;
        QTest::newRow("later escalation takes the batch along")
            << QList<Customer>{} << QList<fixture::Thread>{{42, 1, 100}} << QList<Stored>{}
            << QList<Staged>{{20, eve, "Order"}, {21, eve, "Order", 42, true}}
            << QList<Filed>{{20, 42, 0, 0, 1}, {21, 42, 0, 0, 1}}
            << QList<ThreadAfter>{{42, 2, 21, 100}} << 1;
        // A mail is never filed under a thread that does not exist: it would be
        // stored but listed in no folder.
        QTest::newRow("escalation naming no thread opens one")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, eve, "Order", 99, true}} << QList<Filed>{{20, 1, 0, 0, 1}}
            << QList<ThreadAfter>{{1, 1, 20, 1}, {99, -1, -1, -1}} << 1;
        QTest::newRow("escalation naming 0 opens a thread")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, eve, "Order", 0, true}} << QList<Filed>{{20, 1, 0, 0, 1}}
            << QList<ThreadAfter>{{1, 1, 20, 1}} << 1;
        QTest::newRow("stored mail without thread is passed over")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{41, 1, 100}}
            << QList<Stored>{{10, 0, 1, bob, "support@us.example", "Order", 4},
                             {11, 77, 1, bob, "support@us.example", "Order", 5},
                             {12, 41, 1, bob, "support@us.example", "Order", 6}}
            << QList<Staged>{{20, bob, "Order"}} << QList<Filed>{{20, 41, 0, 6, 100}}
            << QList<ThreadAfter>{{41, 2, 20, 100}} << 1;
        QTest::newRow("address inside a customer's display name")
            << QList<Customer>{{100, "Bob Smith <Bob@X.com>"}} << QList<fixture::Thread>{}
            << QList<Stored>{} << QList<Staged>{{20, "bob@x.COM", "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 100}} << QList<ThreadAfter>{{1, 1, 20, 100}} << 1;
        QTest::newRow("longer address is another customer")
            << QList<Customer>{bob100} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, "jimbob@x.com.au", "Hi"}} << QList<Filed>{{20, 1, 0, 0, 1}}
            << QList<ThreadAfter>{{1, 1, 20, 1}} << 2;
        QTest::newRow("'>' before '<' in the display name")
            << QList<Customer>{bob100} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, "Bob > Smith <bob@x.com>", "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 100}} << QList<ThreadAfter>{{1, 1, 20, 100}} << 1;
        QTest::newRow("brackets inside a quoted display name")
            << QList<Customer>{bob100} << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, "\"Sales <team>\" <bob@x.com>", "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 100}} << QList<ThreadAfter>{{1, 1, 20, 100}} << 1;
        QTest::newRow("empty senders match nothing")
            << QList<Customer>{bob100, {101, "<>"}} << QList<fixture::Thread>{{41, 1, 101}}
            << QList<Stored>{{10, 41, 1, "<>", "support@us.example", "Hi", 4}}
            << QList<Staged>{{20, "<>", "Hi"}, {21, "", "Hi"}, {22, "<>", "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 1}, {21, 2, 0, 0, 2}, {22, 3, 0, 0, 3}}
            << QList<ThreadAfter>{{1, 1, 20, 1}, {2, 1, 21, 2}, {3, 1, 22, 3}, {41, 1, 0, 101}}
            << 5;
        QTest::newRow("merged customer files under the default contact")
            << QList<Customer>{{100, "bob@x.com", 105}, {105, "Robert <rob@x.com>"}}
            << QList<fixture::Thread>{} << QList<Stored>{} << QList<Staged>{{20, bob, "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 105}} << QList<ThreadAfter>{{1, 1, 20, 105}} << 2;
        QTest::newRow("pattern characters match only themselves")
            << QList<Customer>{{100, "b_b%@x.com"}, {101, "o'neil@x.com"}}
            << QList<fixture::Thread>{} << QList<Stored>{}
            << QList<Staged>{{20, "bob@x.com", "Hi"},
                             {21, "B_B%@x.com", "Hi"},
                             {22, "O'Neil <o'neil@x.com>", "Hi"}}
            << QList<Filed>{{20, 1, 0, 0, 1}, {21, 2, 0, 0, 100}, {22, 3, 0, 0, 101}}
            << QList<ThreadAfter>{{1, 1, 20, 1}, {2, 1, 21, 100}, {3, 1, 22, 101}} << 3;
        QTest::newRow("new thread takes the owner of the customer's first mail")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{40, 0, 100}, {41, 0, 100}}
            << QList<Stored>{{11, 41, 1, bob, "support@us.example", "Old", 6},
                             {10, 40, 1, bob, "support@us.example", "Older", 5},
                             {12, 40, 2, "support@us.example", bob, "Older", 5}}
            << QList<Staged>{{20, bob, "New"}} << QList<Filed>{{20, 1, 0, 5, 100}}
            << QList<ThreadAfter>{{1, 1, 20, 100}} << 1;
    }
    void threading()
    {
        QFETCH(QList<Customer>, customers);
        QFETCH(QList<fixture::Thread>, threads);
        QFETCH(QList<Stored>, stored);
        QFETCH(QList<Staged>, batch);
        QFETCH(QList<Filed>, filed);
        QFETCH(QList<ThreadAfter>, threadsAfter);
        QFETCH(int, customersAfter);

        TestDatabase t;
        Database &db = t.db();
        addAll(db, customers);
        addAll(db, threads);
        addAll(db, stored);
        addAll(db, batch);
        QString error;
        QVERIFY2(threadInbox(db, &error), qPrintable(error));
        QCOMPARE(texts(staged(db)), texts(filed));
        for (const ThreadAfter &expected : threadsAfter)
            QCOMPARE(toText(threadAfter(db, expected.id)), toText(expected));
        QCOMPARE(count(db, QStringLiteral("tCustomer")), customersAfter);
    }

    // More mails, senders and subjects than one statement takes: replies of
    // 130 known customers to a mail sent to each, and 30 new senders.
    void largeBatch()
    {
        TestDatabase t;
        Database &db = t.db();
        db.begin();
        for (int i = 1; i <= 130; ++i) {
            const QString address = QStringLiteral("cust%1@x.com").arg(i);
            add(db, Customer{1000 + i, address});
            add(db, fixture::Thread{1000 + i, 0, 1000 + i});
            add(db, Stored{10 * i, 1000 + i, 2, QStringLiteral("support@us.example"), address,
                           QStringLiteral("Order %1").arg(i), i % 7 + 1});
            add(db, Staged{5000 + i, QStringLiteral("Cust <%1>").arg(address),
                           QStringLiteral("Order %1").arg(i)});
        }
        for (int i = 1; i <= 30; ++i)
            add(db, Staged{6000 + i, QStringLiteral("new%1@y.com").arg(i), QStringLiteral("Hi")});
        db.commit();

        QString error;
        QVERIFY2(threadInbox(db, &error), qPrintable(error));
        const QList<Filed> rows = staged(db);
        QCOMPARE(rows.size(), 160);
        for (const Filed &f : rows) {
            if (f.id < 6000) {
                const int i = f.id - 5000;
                QCOMPARE(toText(f), toText(Filed{f.id, 1000 + i, 10 * i, i % 7 + 1, 1000 + i}));
                QCOMPARE(toText(threadAfter(db, 1000 + i)),
                         toText(ThreadAfter{1000 + i, 2, f.id, 1000 + i}));
            } else {
                const int i = f.id - 6000;
                QCOMPARE(toText(f), toText(Filed{f.id, i, 0, 0, i}));
                QCOMPARE(toText(threadAfter(db, i)), toText(ThreadAfter{i, 1, f.id, i}));
            }
        }
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 160);
    }

    void newThreadAndCustomerRows()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, Staged{20, QStringLiteral(" Bob <bob@x.com> "), QStringLiteral("Hello")});
        const QDateTime before = platform::dates::nowSeconds();
        QVERIFY(threadInbox(db));
        const QDateTime after = platform::dates::nowSeconds();

        const auto c = testsupport::firstRow(db, QStringLiteral("SELECT * FROM tCustomer"));
        QCOMPARE(c.toInt(QStringLiteral("nCustID")), 1);
        QCOMPARE(c.toInt(QStringLiteral("nrefCustid")), 1);
        QCOMPARE(c.toInt(QStringLiteral("nCustType")), 1);
        for (const char *column : {"sFirstName", "sEMail", "sDisplayname"})
            QCOMPARE(c.text(QString::fromLatin1(column)), QStringLiteral(" Bob <bob@x.com> "));
        for (const char *column : {"smiddleinitial", "sLastName", "sSuffix", "sTitle"}) {
            QVERIFY(!c.isNull(QString::fromLatin1(column)));
            QCOMPARE(c.text(QString::fromLatin1(column)), QString());
        }
        QCOMPARE(c.text(QStringLiteral("sEMailKey")), QStringLiteral("bob@x.com"));

        const auto th = testsupport::firstRow(db, QStringLiteral("SELECT * FROM tThread"));
        QCOMPARE(th.toInt(QStringLiteral("nThreadId")), 1);
        QCOMPARE(th.text(QStringLiteral("sDescription")), QStringLiteral("Hello "));
        QCOMPARE(th.toInt(QStringLiteral("nAge")), 0);
        QCOMPARE(th.toInt(QStringLiteral("nStatus")), 1);
        QCOMPARE(th.text(QStringLiteral("sState")), InitialState);
        QCOMPARE(th.toInt(QStringLiteral("nOwnerId")), 0);
        QCOMPARE(th.toInt(QStringLiteral("nLastMessageId")), 20);
        QCOMPARE(th.toInt(QStringLiteral("nCustomerId")), 1);
        const QDateTime opened = th.dateTime(QStringLiteral("dtOpenedDate"));
        QVERIFY2(opened >= before && opened <= after, qPrintable(opened.toString()));
        QCOMPARE(th.dateTime(QStringLiteral("dtLastUpdatedDate")).date(), opened.date());
        QVERIFY(th.isNull(QStringLiteral("dtLastClosedDate")));
        QVERIFY(th.isNull(QStringLiteral("sComment")));
    }

    void subjectlessMailGetsBlankDescription()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO tTempInbox (nMsgId, sFrom, nDirection, nStatus) "
                                  "VALUES (20, 'bob@x.com', 1, 1)"));
        QVERIFY(threadInbox(db));
        QCOMPARE(db.scalar(QStringLiteral("SELECT sDescription FROM tThread")).toString(),
                 QStringLiteral(" "));
    }

    void reopenedThreadKeepsItsOpeningTime()
    {
        TestDatabase t;
        Database &db = t.db();
        const QDateTime opened(QDate(2026, 1, 5), QTime(9, 30, 0));
        add(db, Customer{100, QStringLiteral("bob@x.com")});
        add(db, fixture::Thread{42, 0, 100, QStringLiteral("Order "), opened});
        db.execute(QStringLiteral("UPDATE tThread SET dtLastClosedDate = ? WHERE nThreadId = 42"),
                   {QDate(2026, 1, 6)});
        add(db, Stored{10, 42, 1, QStringLiteral("bob@x.com"), QString(), QStringLiteral("Order")});
        add(db, Staged{20, QStringLiteral("bob@x.com"), QStringLiteral("Order")});
        QVERIFY(threadInbox(db));
        const auto th =
            testsupport::firstRow(db, QStringLiteral("SELECT * FROM tThread WHERE nThreadId = 42"));
        QCOMPARE(th.toInt(QStringLiteral("nStatus")), 2);
        QCOMPARE(th.dateTime(QStringLiteral("dtOpenedDate")), opened);
        QCOMPARE(th.dateTime(QStringLiteral("dtLastClosedDate")).date(), QDate(2026, 1, 6));
        QCOMPARE(th.text(QStringLiteral("sDescription")), QStringLiteral("Order "));
    }

    // A customer another writer added without the address key is still found
    // by its address, and keyed on the way.
    void customerWithoutKeyIsFound()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO tCustomer (nCustID, sEMail, nrefCustid) VALUES "
                                  "(100, 'Bob <Bob@x.com>', 100), (101, NULL, 101)"));
        add(db, Staged{20, QStringLiteral("bob@x.com"), QStringLiteral("Hi")});
        QVERIFY(threadInbox(db));
        QCOMPARE(staged(db).value(0).customer, 100);
        QCOMPARE(db.scalar(QStringLiteral("SELECT sEMailKey FROM tCustomer WHERE nCustID = 100"))
                     .toString(),
                 QStringLiteral("bob@x.com"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tCustomer WHERE sEMailKey IS NULL"))
                     .toInt(),
                 0);
    }

    void additionalAddressIsNotSearched()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, Customer{100, QStringLiteral("bob@x.com")});
        db.execute(QStringLiteral("INSERT INTO tRefMailAddr (nCustId, sAdditionalMailId) VALUES "
                                  "(100, 'bobby@x.com')"));
        add(db, Staged{20, QStringLiteral("bobby@x.com"), QStringLiteral("Hi")});
        QVERIFY(threadInbox(db));
        QCOMPARE(staged(db).value(0).customer, 1);
    }

    void noRungAboveZeroStopsBeforeTheFirstMail_data()
    {
        QTest::addColumn<Ladder>("ladder");
        QTest::newRow("only a 0 rung") << Ladder{{0, "Just Arrived"}};
        QTest::newRow("no rung") << Ladder{};
        QTest::newRow("negative rung") << Ladder{{-5, "Odd"}};
    }
    void noRungAboveZeroStopsBeforeTheFirstMail()
    {
        QFETCH(Ladder, ladder);
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, ladder);
        add(db, Staged{20, QStringLiteral("bob@x.com"), QStringLiteral("Hi")});
        QString error;
        QVERIFY(!threadInbox(db, &error));
        QVERIFY2(error.contains(QLatin1String("tStatus")), qPrintable(error));
        QCOMPARE(texts(staged(db)), texts({{20, 0, 0, 0, 0}}));
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 0);
        QCOMPARE(count(db, QStringLiteral("tThread")), 0);
    }

    void emptyStagingIsNoFailure()
    {
        TestDatabase t;
        Database &db = t.db();
        setLadder(db, {}); // not even read
        QVERIFY(threadInbox(db));
        QCOMPARE(count(db, QStringLiteral("tThread")), 0);
    }

    void directions_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Inwards") << "Inwards" << true;
        QTest::newRow("inwards") << "inwards" << true;
        QTest::newRow("INWARDS") << "INWARDS" << true;
        QTest::newRow("Outwards") << "Outwards" << false;
        QTest::newRow("other text") << "Sideways" << false;
        QTest::newRow("padded") << " Inwards" << false;
        QTest::newRow("none") << QString() << false;
    }
    void directions()
    {
        QFETCH(QString, direction);
        QFETCH(bool, runs);
        TestDatabase t;
        add(t.db(), Staged{20, QStringLiteral("bob@x.com"), QStringLiteral("Hi")});
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(th.Thread(direction));
        QCOMPARE(staged(t.db()).value(0).thread, runs ? 1 : 0);
    }

    // The caller's transaction holds the pass: a failure caused by the third
    // of five mails, rolled back, leaves all five staged as they came and no
    // thread or customer half-written; the next run files them.
    void failureHalfWayLeavesTheBatchStaged_data()
    {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("repair");
        // The third new thread's number is taken already.
        QTest::newRow("thread number taken")
            << "INSERT INTO tThread (nThreadId, sDescription, nStatus) VALUES (3, 'Taken ', 0)"
            << "UPDATE tAutonumbers SET nLastNumber = 10 WHERE sFieldName = 'Threads'";
        // The third thread number drawn is beyond the 32-bit numbers.
        QTest::newRow("counter exhausted")
            << "UPDATE tAutonumbers SET nLastNumber = 2147483645 WHERE sFieldName = 'Threads'"
            << "UPDATE tAutonumbers SET nLastNumber = 10 WHERE sFieldName = 'Threads'";
    }
    void failureHalfWayLeavesTheBatchStaged()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, repair);
        TestDatabase t;
        Database &db = t.db();
        db.execute(sabotage);
        const int threadsBefore = count(db, QStringLiteral("tThread"));
        for (int i = 1; i <= 5; ++i)
            add(db, Staged{20 + i, QStringLiteral("sender%1@x.com").arg(i),
                           QStringLiteral("Subject %1").arg(i)});
        const QList<Filed> before = staged(db);

        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        db.begin();
        QVERIFY(!th.Thread(QStringLiteral("Inwards")));
        QVERIFY(!th.lastError().isEmpty());
        db.rollback();

        QCOMPARE(texts(staged(db)), texts(before));
        QCOMPARE(count(db, QStringLiteral("tThread")), threadsBefore);
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 0);

        db.execute(repair);
        db.begin();
        QVERIFY2(th.Thread(QStringLiteral("Inwards")), qPrintable(th.lastError()));
        db.commit();
        for (const Filed &f : staged(db)) {
            QVERIFY2(f.thread > 10, qPrintable(toText(f)));
            QCOMPARE(threadAfter(db, f.thread).lastMessage, f.id);
        }
    }

    // Without a transaction of the caller's the pass runs in one of its own.
    void ownTransactionWhenCallerHasNone()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, fixture::Thread{2, 0, 0, QStringLiteral("Taken ")});
        add(db, Staged{21, QStringLiteral("a@x.com"), QStringLiteral("A")});
        add(db, Staged{22, QStringLiteral("b@x.com"), QStringLiteral("B")});
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(!th.Thread(QStringLiteral("Inwards")));
        QVERIFY(!db.inTransaction());
        QCOMPARE(texts(staged(db)), texts({{21, 0, 0, 0, 0}, {22, 0, 0, 0, 0}}));
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 0);

        QVERIFY2(th.Thread(QStringLiteral("Inwards")), qPrintable(th.lastError()));
        auto other = t.openAnother();
        QCOMPARE(
            other->scalar(QStringLiteral("SELECT COUNT(*) FROM tTempInbox WHERE nThreadId > 2"))
                .toInt(),
            2);
    }

    void withoutConnection()
    {
        thread::Cls_Thread th;
        QVERIFY(!th.Connect(nullptr));
        QVERIFY(!th.Thread(QStringLiteral("Inwards")));
        QVERIFY(!th.lastError().isEmpty());
        QVERIFY(th.Thread(QStringLiteral("Nowhere")));

        TestDatabase t;
        QVERIFY(th.Connect(t.shared()));
        QCOMPARE(th.ConnectObj(), t.shared());
        QVERIFY(th.DisConnect());
        QVERIFY(!th.ConnectObj());
        QVERIFY(!th.Thread(QStringLiteral("Inwards")));
    }
};

QTEST_GUILESS_MAIN(TestThreadIncoming)
#include "tst_threadincoming.moc"
