// quorvel-dbinit as an installer runs it: the files it makes and what it stores.
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "platform/db/textsearchindex.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using testsupport::TestDatabase;

namespace {

int modeOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// Runs the tool with its settings in `settings`; returns its output.
QByteArray dbinit(const QStringList &args, const QString &settings)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_REGISTRY_DIR"), settings);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("QUORVEL_DBINIT"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("quorvel-dbinit failed: %s", p.readAll().constData());
    return p.readAll();
}

} // namespace

class TestDbInit : public QObject
{
    Q_OBJECT
private slots:
    void newFilesAreNotForEveryone()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString file = dir.filePath(QStringLiteral("quorvel.db"));
        dbinit({QStringLiteral("--sqlite"), file, QStringLiteral("--db-path-setting"),
                QStringLiteral("--admin"), QStringLiteral("admin")},
               settings);
        QCOMPARE(modeOf(file), 0660);
        QCOMPARE(modeOf(QDir(settings).filePath(QStringLiteral("machine.ini"))), 0600);
        // The journal files of an open database take the file's mode.
        platform::db::Database db;
        db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
        db.open();
        db.execute(QStringLiteral("UPDATE tConfig SET sLogPath = 'x'"));
        QCOMPARE(modeOf(file + QStringLiteral("-wal")), 0660);
        QCOMPARE(modeOf(file + QStringLiteral("-shm")), 0660);
    }

    // A new file names its log, attachments and archive folders beside itself and
    // makes them for the suite's users only; told not to, it names none.
    void newFileNamesItsFolders()
    {
        if (TestDatabase::onPostgres())
            QSKIP("The embedded database's folders");
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString file = dir.filePath(QStringLiteral("data/quorvel.db"));
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        dbinit({QStringLiteral("--sqlite"), file}, settings);
        const QStringList names{QStringLiteral("logs"), QStringLiteral("attachments"),
                                QStringLiteral("archive")};
        QStringList stored;
        {
            platform::db::Database db;
            db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
            db.open();
            for (const char *column : {"sLogPath", "sAttachmentsPath", "sArchivePath"})
                stored << db.scalar(
                                QStringLiteral("SELECT %1 FROM tConfig").arg(QLatin1String(column)))
                              .toString();
        }
        for (int i = 0; i < 3; ++i) {
            const QString folder = dir.filePath(QStringLiteral("data/") + names[i]);
            QCOMPARE(QFileInfo(stored[i]).absoluteFilePath(), folder);
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(modeOf(folder), 0770);
        }

        const QString bare = dir.filePath(QStringLiteral("bare/quorvel.db"));
        QDir().mkpath(dir.filePath(QStringLiteral("bare")));
        dbinit({QStringLiteral("--sqlite"), bare, QStringLiteral("--no-folders")}, settings);
        platform::db::Database db;
        db.setConnectionString(platform::db::ConnectionString::sqliteFile(bare).toString());
        db.open();
        QCOMPARE(db.scalar(QStringLiteral("SELECT sAttachmentsPath FROM tConfig")).toString(),
                 QString());
        QCOMPARE(
            QDir(dir.filePath(QStringLiteral("bare"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList());
    }

    // An install run on a file made before the text search indexes adds them,
    // with the mail it holds, and keeps everything else.
    void keptFileGetsTextSearchIndexes()
    {
        if (TestDatabase::onPostgres())
            QSKIP("An SQLite file's upgrade");
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString file = dir.filePath(QStringLiteral("quorvel.db"));
        dbinit({QStringLiteral("--sqlite"), file}, settings);
        {
            platform::db::Database db;
            db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
            db.open();
            platform::db::dropTextSearchIndexes(db);
            db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, sSubject) VALUES (1, ?)"),
                       {QStringLiteral("Kept invoice")});
        }
        const QByteArray out =
            dbinit({QStringLiteral("--sqlite"), file, QStringLiteral("--keep-existing")}, settings);
        QVERIFY2(out.contains("Database kept"), out.constData());
        platform::db::Database db;
        db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
        db.open();
        QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM tMessagesSearch_sSubject WHERE "
                                          "sSubject LIKE '%invoice%'"))
                     .toInt(),
                 1);
    }

    // A database made by an earlier build catches up when kept: on SQLite with
    // --keep-existing, on PostgreSQL when it already holds the schema. A second
    // run finds nothing to add.
    void keptDatabaseCatchesUp()
    {
        TestDatabase t;
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings"));
        QStringList args;
        if (TestDatabase::onPostgres()) {
            args = {QStringLiteral("--connection"), t.connectionText()};
        } else {
            const QString file = dir.filePath(QStringLiteral("quorvel.db"));
            dbinit({QStringLiteral("--sqlite"), file}, settings);
            args = {QStringLiteral("--sqlite"), file, QStringLiteral("--keep-existing")};
        }
        {
            platform::db::Database db;
            db.setConnectionString(
                TestDatabase::onPostgres()
                    ? t.connectionText()
                    : platform::db::ConnectionString::sqliteFile(args.at(1)).toString());
            db.open();
            db.execute(QStringLiteral("ALTER TABLE tTempOutbox DROP COLUMN sMessageId"));
            db.execute(QStringLiteral("INSERT INTO tTempOutbox (nMsgId, sSubject) VALUES (4, "
                                      "'Kept reply')"));
        }
        const QByteArray out = dbinit(args, settings);
        QVERIFY2(out.contains("Added column tTempOutbox.sMessageId (TEXT)"), out.constData());
        QVERIFY2(out.contains("Database kept, brought up to date"), out.constData());
        const QByteArray again = dbinit(args, settings);
        QVERIFY2(again.contains("Database kept, already up to date"), again.constData());
        QVERIFY2(!again.contains("Added"), again.constData());
        platform::db::Database db;
        db.setConnectionString(
            TestDatabase::onPostgres()
                ? t.connectionText()
                : platform::db::ConnectionString::sqliteFile(args.at(1)).toString());
        db.open();
        QCOMPARE(db.scalar(QStringLiteral("SELECT sSubject FROM tTempOutbox WHERE sMessageId IS "
                                          "NULL AND nMsgId = 4"))
                     .toString(),
                 QStringLiteral("Kept reply"));
    }

    void storedConnectionHasNoPassword()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("A password belongs to a PostgreSQL connection");
        TestDatabase t;
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString secret = QStringLiteral("not-to-be-kept-4711");
        const QByteArray out = dbinit({QStringLiteral("--connection"),
                                       t.connectionText() + QStringLiteral(";Pwd=") + secret,
                                       QStringLiteral("--db-path-setting")},
                                      settings);
        QVERIFY2(out.contains("DB Path"), out.constData());
        QFile ini(QDir(settings).filePath(QStringLiteral("machine.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray stored = ini.readAll();
        QVERIFY2(stored.contains("DB%20Path"), stored.constData());
        QVERIFY2(!stored.contains(secret.toUtf8()), stored.constData());
        QVERIFY(!stored.toLower().contains("pwd"));
        QCOMPARE(modeOf(ini.fileName()), 0600);
    }
};

QTEST_MAIN(TestDbInit)
#include "tst_dbinit.moc"
