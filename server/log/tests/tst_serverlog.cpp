#include "server/log/serverlog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using serverlog::ServerLog;

namespace {
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestServerLog : public QObject
{
    Q_OBJECT
private slots:
    void lineForm_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("one item") << QStringList{"Connection Timed out 03/03/2026 14:30:00"}
                                  << QByteArray("\"Connection Timed out 03/03/2026 14:30:00\"\r\n");
        QTest::newRow("two items")
            << QStringList{"No. of threads Aged :  2", " Date & Time : x"}
            << QByteArray("\"No. of threads Aged :  2\",\" Date & Time : x\"\r\n");
        QTest::newRow("quote inside")
            << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("empty item") << QStringList{""} << QByteArray("\"\"\r\n");
        QTest::newRow("non-ASCII") << QStringList{"Jörg"} << QByteArray("\"J\xc3\xb6rg\"\r\n");
        // Text from a peer or a mail cannot end the line or start a forged one.
        QTest::newRow("control characters")
            << QStringList{"full\r\n\"x\",\"admin logged on\x1b[2J\u2028"}
            << QByteArray("\"full\\r\\n\"\"x\"\",\"\"admin logged on\\x1b[2J\\u2028\"\r\n");
    }
    void lineForm()
    {
        QFETCH(QStringList, items);
        QFETCH(QByteArray, line);
        QCOMPARE(ServerLog::formatLine(items), line);
    }

    void folderForms_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no trailing slash") << "";
        QTest::newRow("trailing slash") << "/";
        QTest::newRow("outer blanks") << "/  ";
    }
    void folderForms()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        ServerLog log(QStringLiteral("  ") + dir.path() + suffix);
        QCOMPARE(log.filePath(), QDir(dir.path()).filePath(QStringLiteral("Pendrel.log")));
        QVERIFY2(log.writeLine(QStringLiteral("a")), qPrintable(log.errorString()));
        QCOMPARE(contents(log.filePath()), QByteArray("\"a\"\r\n"));
    }

    void appendsAndOverwrites()
    {
        QTemporaryDir dir;
        ServerLog log(dir.path());
        QVERIFY(log.writeLine(QStringLiteral("one")));
        QVERIFY(log.writeLine(QStringLiteral("two")));
        QCOMPARE(contents(log.filePath()), QByteArray("\"one\"\r\n\"two\"\r\n"));
        QVERIFY(log.writeLine(QStringLiteral("three"), true));
        QVERIFY(log.writeLine(QStringLiteral("three"), true));
        QCOMPARE(contents(log.filePath()), QByteArray("\"three\"\r\n"));
    }

    void emptyFolderIsWorkingFolder()
    {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        ServerLog log(QStringLiteral(" "));
        const bool written = log.writeLine(QStringLiteral(" No record "));
        QDir::setCurrent(old);
        QVERIFY2(written, qPrintable(log.errorString()));
        QCOMPARE(contents(dir.filePath(QStringLiteral("Pendrel.log"))),
                 QByteArray("\" No record \"\r\n"));
    }

    void unwritableFolder_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("folder is a file") << "file";
        QTest::newRow("below a file") << "file/sub";
    }
    void unwritableFolder()
    {
        QFETCH(QString, sub);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ServerLog log(dir.filePath(sub));
        QVERIFY(!log.writeLine(QStringLiteral("lost")));
        QVERIFY2(log.errorString().contains(log.filePath()), qPrintable(log.errorString()));
        QVERIFY(!QFileInfo(log.filePath()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestServerLog)
#include "tst_serverlog.moc"
