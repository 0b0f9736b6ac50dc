#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using namespace platform::db;
using testsupport::TestDatabase;

class TestNextAutoNumber : public QObject
{
    Q_OBJECT

    static qint32 lastNumber(Database &db, const QString &key)
    {
        return db
            .scalar(QStringLiteral("SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = ?"),
                    {key})
            .toInt();
    }

private slots:
    void steps()
    {
        TestDatabase t;
        Database &db = t.db();
        // A key with no row yet starts at 1 and leaves its row.
        QCOMPARE(NextAutoNumber(QStringLiteral("Brand New"), db), 1);
        const auto row = testsupport::firstRow(
            db,
            QStringLiteral(
                "SELECT nLastNumber, sparam1 FROM tAutonumbers WHERE sFieldName = 'Brand New'"));
        QCOMPARE(row.toInt(QStringLiteral("nLastNumber")), 1);
        QCOMPARE(row.text(QStringLiteral("sparam1")), QStringLiteral("0"));

        db.execute(QStringLiteral(
            "UPDATE tAutonumbers SET nLastNumber = 41 WHERE sFieldName = 'Messages'"));
        QCOMPARE(NextAutoNumber(QStringLiteral("Messages"), db), 42);
        QCOMPARE(lastNumber(db, QStringLiteral("Messages")), 42);
        // Outer blanks name the same counter; other counters are untouched.
        const qint32 threads = lastNumber(db, QStringLiteral("Threads"));
        QCOMPARE(NextAutoNumber(QStringLiteral(" Messages "), db), 43);
        QCOMPARE(lastNumber(db, QStringLiteral("Threads")), threads);
        QCOMPARE(
            db.scalar(QStringLiteral(
                          "SELECT count(*) FROM tAutonumbers WHERE sFieldName LIKE '%Messages%'"))
                .toInt(),
            1);
    }

    void emptyCounterIsAnError()
    {
        TestDatabase t;
        t.db().execute(
            QStringLiteral("UPDATE tAutonumbers SET nLastNumber = NULL WHERE sFieldName = 'View'"));
        QVERIFY_THROWS_EXCEPTION(DbError, NextAutoNumber(QStringLiteral("View"), t.db()));
        QVERIFY(t.db()
                    .scalar(QStringLiteral(
                        "SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = 'View'"))
                    .isNull());
    }

    void rollbackNeverReusesANumber()
    {
        TestDatabase t;
        Database &db = t.db();
        const qint32 before = lastNumber(db, QStringLiteral("Messages"));
        {
            Transaction tx(db);
            QCOMPARE(NextAutoNumber(QStringLiteral("Messages"), db), before + 1);
            QCOMPARE(NextAutoNumber(QStringLiteral("Fresh Key"), db), 1);
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId) VALUES (?)"), {before + 1});
        } // rolled back: the mail is gone, the numbers stay spent
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tMessages")).toInt(), 0);
        QCOMPARE(NextAutoNumber(QStringLiteral("Messages"), db), before + 2);
        QCOMPARE(NextAutoNumber(QStringLiteral("Fresh Key"), db), 2);
    }

    void parallelProcessesNeverShareANumber_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("autocommit") << false;
        QTest::newRow("transactions, half rolled back") << true;
    }
    void parallelProcessesNeverShareANumber()
    {
        QFETCH(bool, inTransaction);
        TestDatabase t;
        const QString drawer = qEnvironmentVariable("QUORVEL_COUNTER_DRAWER");
        QVERIFY2(!drawer.isEmpty(), "QUORVEL_COUNTER_DRAWER not set");
        constexpr int processes = 8, draws = 500;
        QList<QProcess *> procs;
        for (int i = 0; i < processes; ++i) {
            auto *p = new QProcess(this);
            QStringList args{t.connectionText(), QStringLiteral("Messages"),
                             QString::number(draws)};
            if (inTransaction)
                args << QStringLiteral("tx");
            p->start(drawer, args);
            procs << p;
        }
        QSet<qint32> seen;
        for (QProcess *p : procs) {
            QVERIFY(p->waitForFinished(240000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
            for (const QByteArray &l : lines)
                if (!l.isEmpty()) {
                    const qint32 n = l.toInt();
                    QVERIFY2(!seen.contains(n),
                             qPrintable(QStringLiteral("number %1 handed out twice").arg(n)));
                    seen.insert(n);
                }
            delete p;
        }
        QCOMPARE(seen.size(), processes * draws);
        QCOMPARE(lastNumber(t.db(), QStringLiteral("Messages")), processes * draws);
    }
};

QTEST_GUILESS_MAIN(TestNextAutoNumber)
#include "tst_nextautonumber.moc"
