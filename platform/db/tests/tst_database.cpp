#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::db;
using testsupport::TestDatabase;

class TestDatabaseLayer : public QObject
{
    Q_OBJECT
private slots:
    void hostileValuesAreData()
    {
        TestDatabase t;
        Database &db = t.db();
        const QString evil = QStringLiteral("x'; DROP TABLE tMessages; --");
        const QString quotes = QStringLiteral("O'Brien \"Bob\" \\ ? $1 %s");
        QCOMPARE(db.execute(QStringLiteral(
                                "INSERT INTO tMessages (nMsgId, sSubject, sFrom) VALUES (?, ?, ?)"),
                            {1, evil, quotes}),
                 1);
        // Every reading helper gives the value back as it went in.
        const RowSet rows = db.query(
            QStringLiteral("SELECT sSubject, sFrom FROM tMessages WHERE sSubject = ?"), {evil});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(QStringLiteral("sSubject")), evil);
        QCOMPARE(rows.first().text(QStringLiteral("sFrom")), quotes);
        QCOMPARE(db.scalar(QStringLiteral("SELECT sFrom FROM tMessages WHERE sFrom = ?"), {quotes})
                     .toString(),
                 quotes);
        QVERIFY(db.queryFirst(QStringLiteral("SELECT nMsgId FROM tMessages WHERE sSubject = ?"),
                              {evil}));
        QCOMPARE(db.execute(QStringLiteral("UPDATE tMessages SET sTo = ? WHERE sSubject = ?"),
                            {evil, evil}),
                 1);
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM tMessages WHERE sTo = ?"), {evil}), 1);
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM tMessages")).toInt() == 0);
    }

    void fieldNamesIgnoreCase()
    {
        TestDatabase t;
        t.db().execute(
            QStringLiteral("INSERT INTO tThread (nThreadId, sDescription) VALUES (?, ?)"),
            {7, QStringLiteral("Hello ")});
        const auto row = testsupport::firstRow(
            t.db(), QStringLiteral("SELECT nThreadId, sDescription FROM tThread"));
        QCOMPARE(row.toInt(QStringLiteral("NTHREADID")), 7);
        QCOMPARE(row.text(QStringLiteral("sdescription")), QStringLiteral("Hello "));
        QVERIFY_THROWS_EXCEPTION(DbError, row.value(QStringLiteral("nNoSuchColumn")));
    }

    void datesBindAndCompareAsDates()
    {
        TestDatabase t;
        Database &db = t.db();
        const QDateTime early(QDate(2026, 4, 3), QTime(9, 0, 0));
        const QDateTime late(QDate(2026, 12, 1), QTime(8, 0, 0));
        db.execute(
            QStringLiteral("INSERT INTO tThread (nThreadId, dtOpenedDate) VALUES (1, ?), (2, ?)"),
            {late, early});
        const RowSet rows = db.query(QStringLiteral("SELECT nThreadId, dtOpenedDate FROM tThread "
                                                    "WHERE dtOpenedDate < ? ORDER BY dtOpenedDate"),
                                     {QDateTime(QDate(2026, 12, 31), QTime(0, 0))});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toInt(QStringLiteral("nThreadId")), 2);
        QCOMPARE(rows.at(0).dateTime(QStringLiteral("dtOpenedDate")), early);
        QCOMPARE(rows.at(1).dateTime(QStringLiteral("dtOpenedDate")), late);
    }

    void transactions()
    {
        TestDatabase t;
        Database &db = t.db();
        {
            Transaction tx(db);
            db.execute(QStringLiteral(
                "INSERT INTO tCategory (nCategoryId, sCategoryType) VALUES (1, 'kept')"));
            QVERIFY_THROWS_EXCEPTION(DbError, db.begin()); // nested use is refused
            tx.commit();
        }
        {
            Transaction tx(db);
            db.execute(QStringLiteral(
                "INSERT INTO tCategory (nCategoryId, sCategoryType) VALUES (2, 'dropped')"));
        } // rolled back on leaving the scope
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tCategory")).toInt(), 1);
        QVERIFY(!db.inTransaction());
        QVERIFY_THROWS_EXCEPTION(DbError, db.commit());
        QVERIFY_THROWS_EXCEPTION(DbError, db.rollback());

        // A failed statement inside leaves the connection usable after the rollback.
        db.begin();
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.execute(QStringLiteral("INSERT INTO tNoSuchTable VALUES (1)")));
        db.rollback();
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tCategory")).toInt(), 1);
    }

    void errorKinds()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId) VALUES (5)"));
        try {
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId) VALUES (5)"));
            QFAIL("duplicate key accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), ErrorKind::UniqueViolation);
        }
        Database closed;
        try {
            closed.execute(QStringLiteral("SELECT 1"));
            QFAIL("ran on a closed connection");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), ErrorKind::NotConnected);
        }
        Database missing;
        missing.setConnectionString(
            ConnectionString::sqliteFile(t.tempPath(QStringLiteral("none.db"))).toString());
        QVERIFY_THROWS_EXCEPTION(DbError, missing.open());
        QVERIFY(!QFile::exists(t.tempPath(QStringLiteral("none.db")))); // not created by trying
    }

    void reusedStatements()
    {
        TestDatabase t;
        Database &db = t.db();
        auto other = t.openAnother();
        const QString insert =
            QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) VALUES (?, ?)");
        const QString read = QStringLiteral("SELECT sSubject FROM tMessages WHERE nMsgId = ?");
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(db.execute(insert, {i, QStringLiteral("s%1").arg(i)}), 1);
        // A failed run of a statement leaves it usable with other values.
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(insert, {2, QStringLiteral("again")}));
        QCOMPARE(db.execute(insert, {4, QStringLiteral("s4")}), 1);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(db.scalar(read, {i}).toString(), QStringLiteral("s%1").arg(i));
        QVERIFY(db.scalar(read, {99}).isNull());
        // A finished read holds nothing: another program writes, then this one writes again.
        other->execute(insert, {5, QStringLiteral("other")});
        QCOMPARE(db.scalar(read, {5}).toString(), QStringLiteral("other"));
        db.begin();
        db.execute(insert, {6, QStringLiteral("s6")});
        db.commit();
        QCOMPARE(other->scalar(read, {6}).toString(), QStringLiteral("s6"));
    }

    void sqliteWaitsForAnotherWriter()
    {
        if (TestDatabase::onPostgres())
            QSKIP("SQLite locking only");
        TestDatabase t;
        auto other = t.openAnother();
        QCOMPARE(t.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("wal"));
        QCOMPARE(t.db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        other->setBusyTimeoutMs(100);
        other->open();
        t.db().begin();
        t.db().execute(QStringLiteral("INSERT INTO tCategory (nCategoryId) VALUES (1)"));
        try {
            other->execute(QStringLiteral("INSERT INTO tCategory (nCategoryId) VALUES (2)"));
            QFAIL("wrote past another program's lock");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), ErrorKind::Busy);
        }
        t.db().commit();
        other->execute(QStringLiteral("INSERT INTO tCategory (nCategoryId) VALUES (2)"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM tCategory")).toInt(), 2);
    }

    // A database open to other accounts (a copy, an old umask) is narrowed
    // when its owner opens it, its journal files too.
    void widerFilesAreNarrowed()
    {
        if (TestDatabase::onPostgres())
            QSKIP("An SQLite file's mode");
        TestDatabase t;
        t.db().execute(QStringLiteral("UPDATE tConfig SET sLogPath = 'x'"));
        const QString file =
            ConnectionString::parse(t.connectionText()).value(QStringLiteral("DATA SOURCE"));
        const auto modeOf = [](const QString &path) {
            return int(QFileInfo(path).permissions() &
                       (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        };
        const auto wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther;
        const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY(QFile::setPermissions(file + QLatin1String(suffix), wide));
        Database other;
        other.setConnectionString(t.connectionText());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("mode 0664.*now 0660")));
        other.open();
        for (const char *suffix : {"", "-wal", "-shm"})
            QCOMPARE(modeOf(file + QLatin1String(suffix)), int(shared));
    }

    // A program that keeps its connection in a holder living to the end of the process
    // (the user library's, the client's own) ends cleanly, the connection closed: its
    // write is in the file and SQLite's journal is gone, as after any clean close.
    void aConnectionHeldToTheEndOfTheProcess_data()
    {
        QTest::addColumn<bool>("closedBefore");
        QTest::newRow("still open") << false;
        QTest::newRow("closed, still held") << true;
    }
    void aConnectionHeldToTheEndOfTheProcess()
    {
        QFETCH(bool, closedBefore);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("held.db"));
        {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        {
            Database db;
            db.setConnectionString(ConnectionString::sqliteFile(file).toString());
            db.open();
            db.execute(QStringLiteral("CREATE TABLE tHeld (n INTEGER)"));
        }
        QProcess helper;
        helper.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{file};
        if (closedBefore)
            args << QStringLiteral("closed");
        helper.start(qEnvironmentVariable("QUORVEL_HELD_AT_EXIT"), args);
        QVERIFY2(helper.waitForFinished(30000), "the helper did not end");
        QVERIFY2(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0,
                 helper.readAll().constData());
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
        Database db;
        db.setConnectionString(ConnectionString::sqliteFile(file).toString());
        db.open();
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tHeld")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
