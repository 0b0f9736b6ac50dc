// A database made by an earlier build, brought up to the delivered schema.
#include "platform/db/database.h"
#include "platform/db/schemacatchup.h"
#include "schema/deliveredschema.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/outboxstore.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

int count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// What an earlier build left: a fresh database without some of the columns,
// tables and indexes this build delivers, with rows of its own in it.
void makeOlder(Database &db)
{
    db.execute(QStringLiteral("ALTER TABLE tTempOutbox DROP COLUMN sMessageId"));
    db.execute(QStringLiteral("ALTER TABLE tPopUidl DROP COLUMN nMsgId"));
    db.execute(QStringLiteral("DROP TABLE treports"));
    db.execute(QStringLiteral("DROP TABLE tRefMailAddr")); // with its indexes
    db.execute(QStringLiteral("DROP INDEX ix_tCustomer_displayname"));
    db.execute(QStringLiteral("INSERT INTO tTempOutbox (nMsgId, sTo, sSubject) VALUES (7, "
                              "'bob@example.com', 'Queued before the upgrade')"));
    db.execute(QStringLiteral("INSERT INTO tPopUidl (sAccountName, sUidl) VALUES ('Sales', 'u1')"));
    db.execute(QStringLiteral("INSERT INTO tCustomer (nCustID, sDisplayname) VALUES (3, 'Bob')"));
    // A seed row the users removed stays removed.
    db.execute(QStringLiteral("DELETE FROM tFiltertype WHERE nId = 3"));
}

} // namespace

class TestSchemaCatchUp : public QObject
{
    Q_OBJECT
private slots:
    void olderDatabaseCatchesUpOnce()
    {
        TestDatabase fresh;
        const int reports = count(fresh.db(), QStringLiteral("treports"));
        QVERIFY(reports > 0);

        TestDatabase t;
        Database &db = t.db();
        makeOlder(db);
        const QStringList added = catchUpSchema(db, schema::deliveredScript());
        const QStringList expected{QStringLiteral("column tTempOutbox.sMessageId (TEXT)"),
                                   QStringLiteral("column tPopUidl.nMsgId (INTEGER DEFAULT 0)"),
                                   QStringLiteral("table tRefMailAddr"),
                                   QStringLiteral("index ix_tRefMailAddr_cust on tRefMailAddr"),
                                   QStringLiteral("index ix_tRefMailAddr_address on tRefMailAddr"),
                                   QStringLiteral("index ix_tCustomer_displayname on tCustomer"),
                                   QStringLiteral("table treports"),
                                   QStringLiteral("%1 seed row(s) of treports").arg(reports)};
        for (const QString &line : expected)
            QVERIFY2(added.contains(line), qPrintable(added.join(QLatin1Char('\n'))));
        QCOMPARE(added.size(), expected.size());

        QCOMPARE(count(db, QStringLiteral("treports")), reports);
        QCOMPARE(count(db, QStringLiteral("tRefMailAddr")), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT sSubject FROM tTempOutbox WHERE nMsgId = 7"))
                     .toString(),
                 QStringLiteral("Queued before the upgrade"));
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT nMsgId FROM tPopUidl WHERE sUidl = 'u1'")).toInt(), 0);
        QCOMPARE(count(db, QStringLiteral("tCustomer")), 1);
        QCOMPARE(count(db, QStringLiteral("tFiltertype WHERE nId = 3")), 0);

        QVERIFY(catchUpSchema(db, schema::deliveredScript()).isEmpty());

        // The sending run and the receipt work on the caught-up tables.
        mailflow::OutboxStore outbox(db);
        QCOMPARE(outbox.toSend().size(), 1);
        outbox.keepMessageId(7, QStringLiteral("<kept@example.com>"));
        QCOMPARE(outbox.toSend().at(0).text(QStringLiteral("sMessageId")),
                 QStringLiteral("<kept@example.com>"));
        mailflow::InboxStore inbox(db);
        mailflow::StagedMail mail;
        mail.msgId = 9;
        mail.accountName = QStringLiteral("Sales");
        mail.uid = QStringLiteral("u2");
        mail.received = QDateTime::currentDateTime();
        inbox.stage({mail});
        QCOMPARE(inbox.stagedIds(QStringLiteral("Sales")),
                 (QSet<QString>{QStringLiteral("u1"), QStringLiteral("u2")}));
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT nMsgId FROM tPopUidl WHERE sUidl = 'u2'")).toInt(), 9);
    }

    // A fresh database has everything: nothing to add.
    void freshDatabaseIsUpToDate()
    {
        TestDatabase t;
        QCOMPARE(schema::catchUpDatabase(t.db()), QStringList());
        QVERIFY(schema::holdsSchema(t.db()));
    }

    // Nothing is committed when one addition fails: a unique index over rows
    // that are not unique names itself and leaves the database as it was.
    void failureLeavesTheDatabaseAsItWas()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("ALTER TABLE tTempOutbox DROP COLUMN sMessageId"));
        db.execute(QStringLiteral("DROP INDEX ix_tViewHeader_name"));
        db.execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName) VALUES (5, 'Mine')"));
        db.execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName) VALUES (6, 'MINE')"));
        try {
            catchUpSchema(db, schema::deliveredScript());
            QFAIL("The duplicate names were indexed");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("ix_tViewHeader_name")),
                     qPrintable(e.description()));
        }
        bool columnBack = true;
        try {
            db.query(QStringLiteral("SELECT sMessageId FROM tTempOutbox"));
        } catch (const DbError &) {
            columnBack = false;
        }
        QVERIFY(!columnBack);
    }

    void addableDefinitions_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("addable");
        QTest::newRow("text") << "sMessageId          TEXT"
                              << "sMessageId TEXT";
        QTest::newRow("number") << "nMsgId INTEGER  DEFAULT 0"
                                << "nMsgId INTEGER DEFAULT 0";
        QTest::newRow("key") << "nMsgId INTEGER DEFAULT 0 NOT NULL"
                             << "nMsgId INTEGER DEFAULT 0 NOT NULL";
        QTest::newRow("no default") << "sName TEXT NOT NULL"
                                    << "sName TEXT";
        QTest::newRow("negative") << "nType SMALLINT DEFAULT -1"
                                  << "nType SMALLINT DEFAULT -1";
        QTest::newRow("quoted") << "sMode TEXT DEFAULT 'a, b' NOT NULL"
                                << "sMode TEXT DEFAULT 'a, b' NOT NULL";
        QTest::newRow("unique") << "sSessionId TEXT UNIQUE"
                                << "sSessionId TEXT";
        QTest::newRow("two words") << "nValue DOUBLE PRECISION DEFAULT 0"
                                   << "nValue DOUBLE PRECISION DEFAULT 0";
    }
    void addableDefinitions()
    {
        QFETCH(QString, definition);
        QFETCH(QString, addable);
        QCOMPARE(addableColumnDefinition(definition), addable);
    }
};

QTEST_MAIN(TestSchemaCatchUp)
#include "tst_schemacatchup.moc"
