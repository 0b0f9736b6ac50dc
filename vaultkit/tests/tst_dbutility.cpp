#include "dialogs/scriptedanswers.h"
#include "platform/core/comerror.h"
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/filesize.h"
#include "vaultkit/logging.h"
#include "vaultkit/sqlitecompaction.h"
#include "vaultkit/tests/toolfixture.h"
#include "vaultkit/vaultkittexts.h"

#include <QFile>
#include <QTest>

using testsupport::TestDatabase;
using vaultkit::DBUtility;
using vaultkit::logLine;
using vaultkit::SqliteCompaction;
using vaultkit::VaultkitTexts;
using vaulttest::ToolFixture;

namespace {

int scheduleValue(ToolFixture &f, const char *column)
{
    return f.db()
        .scalar(QStringLiteral("SELECT %1 FROM tSettings WHERE sRowDescription = 'DBCompact'")
                    .arg(QLatin1String(column)))
        .toInt();
}

} // namespace

class TestDBUtility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SqliteCompaction::setStepHook(nullptr); }

    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0";
        QTest::newRow("whole") << qint64(3000000) << "3";
        QTest::newRow("half") << qint64(1500000) << "1.5";
        QTest::newRow("small") << qint64(42) << "0.000042";
        QTest::newRow("every digit") << qint64(12345678901) << "12345.678901";
    }
    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(vaultkit::megabytes(bytes), text);
    }

    // The previous file becomes the backup, the compacted one opens with every row.
    void compactionKeepsThePreviousFile()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file compaction is the embedded database's");
        ToolFixture f;
        f.fill(20, 400);
        f.db().close(); // the tool wants the file alone
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        QVERIFY(u.databaseFound());
        QCOMPARE(u.DBPath, f.file());
        QCOMPARE(u.DBCompactDuration, 7);
        const qint64 before = QFileInfo(f.file()).size();
        u.Compact();
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::Compacted});
        QVERIFY(QFileInfo(f.files().backupFolder()).isDir());
        QCOMPARE(ToolFixture::customers(f.files().backupFile()), 20);
        QCOMPARE(ToolFixture::customers(f.file()), 20);
        QVERIFY(QFileInfo(f.file()).size() < before);
        QCOMPARE(f.folderEntries(), (QStringList{"BackUp", "quorvel.db"}));
        QVERIFY(!u.lastCompaction().isEmpty());

        // The second run's backup is the file as it stood before it.
        f.db().open();
        f.fill(1, 0);
        f.db().close();
        u.Compact();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(ToolFixture::customers(f.files().backupFile()), 21);
        QCOMPARE(QDir(f.files().backupFolder()).entryList(QDir::Files), QStringList{"quorvel.db"});

        u.SaveSettings();
        f.db().open();
        QCOMPARE(f.db()
                     .scalar(QStringLiteral(
                         "SELECT Parameter1 FROM tSettings WHERE sRowDescription = 'DBCompact'"))
                     .toString(),
                 u.lastCompaction());
    }

    void inUseIsNotCompacted_data()
    {
        QTest::addColumn<bool>("loggedOn");
        QTest::newRow("a log-on row") << true;
        QTest::newRow("another program's connection") << false;
    }
    void inUseIsNotCompacted()
    {
        QFETCH(bool, loggedOn);
        ToolFixture f;
        f.fill(5, 50);
        if (loggedOn) {
            f.users.addOtherLogon(QStringLiteral("BOB"), 2);
            f.users.addOtherLogon(QStringLiteral("ANN"), 3);
            f.db().close();
        } else if (TestDatabase::onPostgres()) {
            QSKIP("a server database serves other connections while it is compacted");
        }
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.Compact();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(VaultkitTexts::InUse));
        QVERIFY2(boxes.last().text.contains(loggedOn ? QStringLiteral("ANN on ELSEWHERE, BOB on "
                                                                      "ELSEWHERE")
                                                     : VaultkitTexts::AnotherProgram),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, 10);
        QVERIFY(u.lastCompaction().isEmpty());
        if (!TestDatabase::onPostgres()) {
            QCOMPARE(f.folderEntries().filter(QStringLiteral("BackUp")), QStringList());
            QCOMPARE(ToolFixture::customers(f.file()), 5);
        }
    }

    void failureLeavesTheDatabase_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        using S = SqliteCompaction::Step;
        for (S s : {S::WriteCopy, S::CheckCopy, S::KeepBackup, S::PutInPlace})
            QTest::newRow(qPrintable(SqliteCompaction::stepText(s)))
                << int(s) << SqliteCompaction::stepText(s) + QStringLiteral(" failed");
        QTest::newRow("BackUp is a file") << -1 << QStringLiteral("cannot be made");
    }
    // Whichever step fails, the database stays where it was, whole, and the tool says what.
    void failureLeavesTheDatabase()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file compaction is the embedded database's");
        QFETCH(int, step);
        QFETCH(QString, expected);
        ToolFixture f;
        f.fill(12, 100);
        f.db().close();
        if (step < 0) {
            QFile blocker(f.files().backupFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            SqliteCompaction::setStepHook([step](SqliteCompaction::Step s) {
                if (int(s) == step)
                    throw platform::ComError(5, QStringLiteral("test"),
                                             QStringLiteral("injected failure"));
            });
        }
        const qint64 before = QFileInfo(f.file()).size();
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.Compact();
        QCOMPARE(boxes.count(), 1);
        const QString text = boxes.last().text;
        QVERIFY2(text.startsWith(VaultkitTexts::NotCompactedLead), qPrintable(text));
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY(text.contains(VaultkitTexts::UnchangedTail));
        QCOMPARE(boxes.last().icon, 10);
        QVERIFY(u.lastCompaction().isEmpty());
        QCOMPARE(QFileInfo(f.file()).size(), before);
        QCOMPARE(ToolFixture::customers(f.file()), 12);
        QVERIFY(!QFileInfo::exists(f.files().compactedCopy()));
        QVERIFY(!QFileInfo::exists(f.files().backupFile() + QStringLiteral(".part")));
        // Nothing stands in the way of the next try.
        SqliteCompaction::setStepHook(nullptr);
        if (step < 0)
            QVERIFY(QFile::remove(f.files().backupFolder()));
        u.Compact();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, VaultkitTexts::Compacted);
        QCOMPARE(ToolFixture::customers(f.file()), 12);
    }

    // A program that opens the file and writes while the copy is made: the copy
    // would lose that row, so it does not take the file's place.
    void writeDuringCompactionIsKept()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file compaction is the embedded database's");
        ToolFixture f;
        f.fill(6, 60);
        f.db().close();
        const QString file = f.file();
        SqliteCompaction::setStepHook([file](SqliteCompaction::Step s) {
            if (s != SqliteCompaction::Step::KeepBackup)
                return;
            platform::db::Database other;
            other.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
            other.open();
            other.execute(QStringLiteral("INSERT INTO tCustomer (nCustID) VALUES (1000)"));
            other.close();
        });
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.Compact();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(VaultkitTexts::InUse));
        QVERIFY(boxes.last().text.contains(VaultkitTexts::AnotherProgram));
        QCOMPARE(ToolFixture::customers(f.file()), 7);
        QVERIFY(!QFileInfo::exists(f.files().backupFile()));
        QVERIFY(!QFileInfo::exists(f.files().compactedCopy()));
    }

    void backupOperations()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file operations are the embedded database's");
        ToolFixture f;
        f.fill(3, 0);
        f.db().close();
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.ReplacBackUp();
        u.ClearBackUp();
        u.GetDatabaseProperties(QStringLiteral("BackUp"));
        u.GetDatabaseProperties(QStringLiteral("backup")); // letter case counts: nothing
        QCOMPARE(boxes.texts(), (QStringList{VaultkitTexts::NoBackUpToRestore,
                                             VaultkitTexts::NoBackUp, VaultkitTexts::NoBackUp}));
        QCOMPARE(boxes.boxes()[0].icon, 10);
        QCOMPARE(boxes.boxes()[1].icon, 7);
        QCOMPARE(boxes.boxes()[2].icon, 5); // 16 is outside the box's icons
        QCOMPARE(ToolFixture::customers(f.file()), 3);

        u.Compact();
        f.db().open();
        f.fill(1, 0); // a row the restore takes back
        f.db().close();
        boxes.clear();
        u.GetDatabaseProperties(QStringLiteral("Pendrel"));
        u.GetDatabaseProperties(QStringLiteral("BackUp"));
        QCOMPARE(boxes.count(), 2);
        const QStringList lines = boxes.boxes()[0].text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(VaultkitTexts::DatabaseCreated));
        QVERIFY(lines[1].startsWith(VaultkitTexts::DatabaseModified));
        QVERIFY(lines[2].startsWith(VaultkitTexts::DatabaseAccessed));
        QCOMPARE(lines[3], VaultkitTexts::DatabaseSize +
                               vaultkit::megabytes(QFileInfo(f.file()).size()) +
                               QStringLiteral(" MB"));
        QVERIFY(boxes.boxes()[1].text.startsWith(VaultkitTexts::BackUpCreated));
        QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));

        boxes.clear();
        u.ReplacBackUp();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(ToolFixture::customers(f.file()), 3);
        QVERIFY(!QFileInfo::exists(f.files().backupFile()));
        u.ClearBackUp(); // the restore used the backup up
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::NoBackUp});

        u.Compact();
        boxes.clear();
        u.ClearBackUp();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QFileInfo::exists(f.files().backupFile()));
        QCOMPARE(ToolFixture::customers(f.file()), 3);
    }

    // Nobody writes to the file between the restore's check and its rename.
    void restoreHoldsTheFileUntilItIsReplaced()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file operations are the embedded database's");
        ToolFixture f;
        f.fill(2, 0);
        f.db().close();
        const int kept = ToolFixture::customers(f.file());
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.Compact();
        bool refused = false;
        DBUtility::setRestoreHook([&] {
            platform::db::Database other;
            other.setBusyTimeoutMs(0);
            other.setConnectionString(
                platform::db::ConnectionString::sqliteFile(f.file()).toString());
            try {
                other.open();
                other.execute(QStringLiteral("BEGIN IMMEDIATE"));
                other.execute(QStringLiteral("ROLLBACK"));
            } catch (const platform::ComError &) {
                refused = true;
            }
            other.close();
        });
        u.ReplacBackUp();
        DBUtility::setRestoreHook(nullptr);
        QVERIFY(refused);
        QCOMPARE(boxes.count(), 1); // "compacted" only
        QVERIFY(!QFileInfo::exists(f.files().backupFile()));
        QCOMPARE(ToolFixture::customers(f.file()), kept);
    }

    // Restoring under another program would hand it a file it does not expect.
    void restoreRefusedWhileInUse()
    {
        if (TestDatabase::onPostgres())
            QSKIP("file operations are the embedded database's");
        ToolFixture f;
        f.fill(2, 0);
        f.db().close();
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.Compact();
        f.db().open(); // another program holds it now
        f.fill(1, 0);
        u.ReplacBackUp();
        QCOMPARE(boxes.count(), 2); // "compacted", then the refusal
        QVERIFY(boxes.last().text.startsWith(VaultkitTexts::InUseRestore));
        QVERIFY(QFileInfo::exists(f.files().backupFile()));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM tCustomer")).toInt(), 3);
    }

    void noProperDatabase_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("no setting") << "setting";
        QTest::newRow("no schedule row") << "row";
    }
    void noProperDatabase()
    {
        QFETCH(QString, why);
        ToolFixture f;
        if (why == QLatin1String("setting"))
            platform::Registry().setValue(connection::ConnectionObj::RegistryKey,
                                          connection::ConnectionObj::DbPathValue, QString());
        else
            f.db().execute(QStringLiteral("DELETE FROM tSettings WHERE sRowDescription = ?"),
                           {QStringLiteral("DBCompact")});
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        QVERIFY(!u.databaseFound());
        QCOMPARE(boxes.count(), why == QLatin1String("row") ? 1 : 0);
        boxes.clear();
        u.Compact();
        u.ReplacBackUp();
        u.ClearBackUp();
        u.GetDatabaseProperties(QStringLiteral("Pendrel"));
        QCOMPARE(boxes.texts(), QStringList(4, VaultkitTexts::NoProperDatabase));
        QCOMPARE(boxes.last().icon, 10);
    }

    // A box's text of several lines is one log line, with no escaped line breaks.
    void boxTextsAreLoggedOnOneLine()
    {
        QCOMPARE(logLine(VaultkitTexts::InUse + QStringLiteral("\r\n\r\n") +
                         VaultkitTexts::AnotherProgram),
                 VaultkitTexts::InUse + QLatin1Char(' ') + VaultkitTexts::AnotherProgram);
        QCOMPARE(logLine(QStringLiteral("a\tb")), QStringLiteral("a\\tb"));
    }

    void scheduleIsStored()
    {
        ToolFixture f;
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        u.DBCompactAlert = 1;
        u.DBCompactDuration = 45;
        u.SaveSettings();
        QCOMPARE(scheduleValue(f, "Parameter2"), 45);
        QCOMPARE(scheduleValue(f, "Parameter3"), 1);
        // With the reminder off the number of days stays.
        u.DBCompactAlert = 0;
        u.DBCompactDuration = 90;
        u.SaveSettings();
        QCOMPARE(scheduleValue(f, "Parameter2"), 45);
        QCOMPARE(scheduleValue(f, "Parameter3"), 0);
        // Without a compaction by this object the last one's time stays.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral(
                         "SELECT Parameter1 FROM tSettings WHERE sRowDescription = 'DBCompact'"))
                     .toString(),
                 QString());
        f.db().execute(QStringLiteral("DELETE FROM tSettings WHERE sRowDescription = ?"),
                       {QStringLiteral("DBCompact")});
        QVERIFY_THROWS_EXCEPTION(platform::ComError, u.SaveSettings());
        QCOMPARE(boxes.count(), 0);
    }

    // A server database is compacted by the server; its files are none of the tool's business.
    void serverDatabase()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("runs against the PostgreSQL server");
        ToolFixture f;
        f.fill(5, 50);
        pickwell::ScriptedAnswers boxes;
        DBUtility u;
        QVERIFY(u.databaseFound());
        QVERIFY(u.onServer());
        QVERIFY(!u.DBPath.contains(QStringLiteral("pwd"), Qt::CaseInsensitive));
        u.Compact();
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::Compacted});
        boxes.clear();
        QVERIFY(!u.lastCompaction().isEmpty());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM tCustomer")).toInt(), 5);
        u.ReplacBackUp();
        u.ClearBackUp();
        u.GetDatabaseProperties(QStringLiteral("Pendrel"));
        QCOMPARE(boxes.texts(), QStringList(3, VaultkitTexts::NotApplicable));
        u.SaveSettings();
        QVERIFY(!f.db()
                     .scalar(QStringLiteral(
                         "SELECT Parameter1 FROM tSettings WHERE sRowDescription = 'DBCompact'"))
                     .toString()
                     .isEmpty());
    }
};

QTEST_MAIN(TestDBUtility)
#include "tst_dbutility.moc"
