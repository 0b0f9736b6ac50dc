#include "server/thread/cls_thread.h"
#include "server/thread/tests/mailstorefixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace fixture;
using platform::db::Database;
using testsupport::TestDatabase;

namespace {

// A queued row after threading: its thread and its customer.
struct Sent
{
    qint32 id = 0;
    qint32 thread = 0;
    qint32 customer = 0;
};

QStringList texts(const QList<Sent> &rows)
{
    QStringList out;
    for (const Sent &s : rows)
        out << QStringLiteral("mail %1: thread %2, customer %3")
                   .arg(s.id)
                   .arg(s.thread)
                   .arg(s.customer);
    return out;
}

QList<Sent> sent(Database &db)
{
    QList<Sent> out;
    for (const Filed &f : queued(db))
        out.append({f.id, f.thread, f.customer});
    return out;
}

bool threadOutbox(Database &db, QString *error = nullptr)
{
    thread::Cls_Thread t;
    t.Connect(std::shared_ptr<Database>(&db, [](Database *) {}));
    const bool ok = t.Thread(QStringLiteral("OutWards"));
    if (error)
        *error = t.lastError();
    return ok;
}

} // namespace

Q_DECLARE_METATYPE(QList<Sent>)

class TestThreadOutgoing : public QObject
{
    Q_OBJECT
private slots:
    // New customers and threads are numbered from 1; rows already in the
    // store use numbers from 17 up.
    void threading_data()
    {
        QTest::addColumn<QList<Customer>>("customers");
        QTest::addColumn<QList<fixture::Thread>>("threads");
        QTest::addColumn<QList<Queued>>("queue");
        QTest::addColumn<QList<Sent>>("filed");
        QTest::addColumn<QList<ThreadAfter>>("threadsAfter");
        QTest::addColumn<QStringList>("customerAddresses");

        const Customer bob100{100, QStringLiteral("bob@x.com")};
        const QString bob = QStringLiteral("Bob <Bob@x.com>");

        QTest::newRow("reply closes its thread")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{17, 2, 100}}
            << QList<Queued>{{30, bob, "Order", 17, 0}} << QList<Sent>{{30, 17, 100}}
            << QList<ThreadAfter>{{17, 0, 30, 100}} << QStringList{"bob@x.com"};
        QTest::newRow("reply with follow-up status")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{17, 0, 100}}
            << QList<Queued>{{30, "bob@x.com", "Order", 17, 2}} << QList<Sent>{{30, 17, 100}}
            << QList<ThreadAfter>{{17, 2, 30, 100}} << QStringList{"bob@x.com"};
        QTest::newRow("new mail to a new address")
            << QList<Customer>{} << QList<fixture::Thread>{} << QList<Queued>{{30, bob, "Offer"}}
            << QList<Sent>{{30, 1, 1}} << QList<ThreadAfter>{{1, 1, 30, 1}}
            << QStringList{"Bob <Bob@x.com>"};
        QTest::newRow("new mail with an old subject opens a thread")
            << QList<Customer>{bob100} << QList<fixture::Thread>{{17, 1, 100, "Offer "}}
            << QList<Queued>{{30, "bob@x.com", "Offer"}} << QList<Sent>{{30, 1, 100}}
            << QList<ThreadAfter>{{1, 1, 30, 100}, {17, 1, 0, 100}} << QStringList{"bob@x.com"};
        QTest::newRow("several recipients: the first is the customer")
            << QList<Customer>{} << QList<fixture::Thread>{}
            << QList<Queued>{{30, "a@x.com;b@y.com", "Offer"}} << QList<Sent>{{30, 1, 1}}
            << QList<ThreadAfter>{{1, 1, 30, 1}} << QStringList{"a@x.com"};
        QTest::newRow("first recipient known")
            << QList<Customer>{bob100} << QList<fixture::Thread>{}
            << QList<Queued>{{30, "Bob <BOB@x.com>; c@y.com", "Offer"}} << QList<Sent>{{30, 1, 100}}
            << QList<ThreadAfter>{{1, 1, 30, 100}} << QStringList{"bob@x.com"};
        QTest::newRow("two new mails to one new address")
            << QList<Customer>{} << QList<fixture::Thread>{}
            << QList<Queued>{{30, bob, "Offer"}, {31, "bob@X.com", "Other"}}
            << QList<Sent>{{30, 1, 1}, {31, 2, 1}}
            << QList<ThreadAfter>{{1, 1, 30, 1}, {2, 1, 31, 1}} << QStringList{"Bob <Bob@x.com>"};
        QTest::newRow("reply to a thread that is gone opens a thread")
            << QList<Customer>{bob100} << QList<fixture::Thread>{}
            << QList<Queued>{{30, "bob@x.com", "Order", 77, 0}} << QList<Sent>{{30, 1, 100}}
            << QList<ThreadAfter>{{1, 1, 30, 100}, {77, -1, -1, -1}} << QStringList{"bob@x.com"};
    }
    void threading()
    {
        QFETCH(QList<Customer>, customers);
        QFETCH(QList<fixture::Thread>, threads);
        QFETCH(QList<Queued>, queue);
        QFETCH(QList<Sent>, filed);
        QFETCH(QList<ThreadAfter>, threadsAfter);
        QFETCH(QStringList, customerAddresses);

        TestDatabase t;
        Database &db = t.db();
        addAll(db, customers);
        addAll(db, threads);
        addAll(db, queue);
        QString error;
        QVERIFY2(threadOutbox(db, &error), qPrintable(error));
        QCOMPARE(texts(sent(db)), texts(filed));
        for (const ThreadAfter &expected : threadsAfter)
            QCOMPARE(toText(threadAfter(db, expected.id)), toText(expected));
        QStringList addresses;
        for (const auto &row :
             db.query(QStringLiteral("SELECT sEMail FROM tCustomer ORDER BY nCustID")))
            addresses << row.text(QStringLiteral("sEMail"));
        // Customers already in the store come last (numbers from 100 up).
        QCOMPARE(addresses, customerAddresses);
    }

    void newCustomerAndThreadRows()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, Queued{30, QStringLiteral("Bob <bob@x.com>"), QStringLiteral("Offer")});
        QVERIFY(threadOutbox(db));
        const auto c = testsupport::firstRow(db, QStringLiteral("SELECT * FROM tCustomer"));
        for (const char *column : {"sFirstName", "sEMail", "sDisplayname"})
            QCOMPARE(c.text(QString::fromLatin1(column)), QStringLiteral("Bob <bob@x.com>"));
        QCOMPARE(c.toInt(QStringLiteral("nrefCustid")), c.toInt(QStringLiteral("nCustID")));
        QCOMPARE(c.toInt(QStringLiteral("nCustType")), 1);
        const auto th = testsupport::firstRow(db, QStringLiteral("SELECT * FROM tThread"));
        QCOMPARE(th.text(QStringLiteral("sDescription")), QStringLiteral("Offer "));
        QCOMPARE(th.toInt(QStringLiteral("nStatus")), 1);
        QCOMPARE(th.text(QStringLiteral("sState")), QStringLiteral("Non Critical"));
        QCOMPARE(th.toInt(QStringLiteral("nOwnerId")), 0);
        QVERIFY(th.dateTime(QStringLiteral("dtOpenedDate")).isValid());
    }

    void closingReplyKeepsTheCloseDate()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, fixture::Thread{17, 2, 0});
        db.execute(QStringLiteral("UPDATE tThread SET dtLastClosedDate = ? WHERE nThreadId = 17"),
                   {QDate(2026, 1, 6)});
        add(db, Queued{30, QStringLiteral("bob@x.com"), QStringLiteral("Order"), 17, 0});
        QVERIFY(threadOutbox(db));
        const auto th =
            testsupport::firstRow(db, QStringLiteral("SELECT * FROM tThread WHERE nThreadId = 17"));
        QCOMPARE(th.toInt(QStringLiteral("nStatus")), 0);
        QCOMPARE(th.dateTime(QStringLiteral("dtLastClosedDate")).date(), QDate(2026, 1, 6));
    }

    void emptyQueue_data()
    {
        QTest::addColumn<Ladder>("ladder");
        QTest::addColumn<bool>("result");
        QTest::newRow("delivered ladder") << Ladder{{0, "A"}, {240, "B"}} << true;
        QTest::newRow("no rung above 0") << Ladder{{0, "A"}} << false;
    }
    void emptyQueue()
    {
        QFETCH(Ladder, ladder);
        QFETCH(bool, result);
        TestDatabase t;
        setLadder(t.db(), ladder);
        QCOMPARE(threadOutbox(t.db()), result);
        QCOMPARE(count(t.db(), QStringLiteral("tThread")), 0);
    }

    // A failure at the third of five queued mails, rolled back by the caller,
    // leaves the queue as the client wrote it.
    void failureHalfWayLeavesTheQueue()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, fixture::Thread{3, 0, 0, QStringLiteral("Taken ")});
        for (int i = 1; i <= 5; ++i)
            add(db, Queued{30 + i, QStringLiteral("to%1@x.com").arg(i),
                           QStringLiteral("New %1").arg(i)});
        const QStringList before = texts(sent(db));
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        db.begin();
        QVERIFY(!th.Thread(QStringLiteral("outwards")));
        QVERIFY(!th.lastError().isEmpty());
        db.rollback();
        QCOMPARE(texts(sent(db)), before);
        QCOMPARE(count(db, QStringLiteral("tThread")), 1);
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 0);
    }

    // A customer made for a recipient is the one a later reply of hers finds.
    void recipientIsFoundWhenSheReplies()
    {
        TestDatabase t;
        Database &db = t.db();
        add(db, Queued{30, QStringLiteral("Eve <eve@y.com>"), QStringLiteral("Offer")});
        QVERIFY(threadOutbox(db));
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, nDirection, sTo, "
                                  "sTrimmedSubject, nOwnerId) SELECT nMsgId, nThreadId, 2, sTo, "
                                  "sTrimmedSubject, nOwnerId FROM tTempOutbox"));
        add(db, Staged{40, QStringLiteral("EVE@y.com"), QStringLiteral("Offer")});
        thread::Cls_Thread th;
        QVERIFY(th.Connect(t.shared()));
        QVERIFY(th.Thread(QStringLiteral("Inwards")));
        const Filed reply = staged(db).value(0);
        QCOMPARE(reply.customer, 1);
        QCOMPARE(reply.thread, 1);
        QCOMPARE(reply.owner, 1);
        QCOMPARE(reply.reference, 30);
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 1);
    }
};

QTEST_GUILESS_MAIN(TestThreadOutgoing)
#include "tst_threadoutgoing.moc"
