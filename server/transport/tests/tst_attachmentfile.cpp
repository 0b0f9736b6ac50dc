#include "server/transport/attachmentfile.h"
#include "server/transport/transporterror.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using transport::AttachmentFolder;
using transport::safeAttachmentName;

class TestAttachmentFile : public QObject
{
    Q_OBJECT

private slots:
    void plainName_data();
    void plainName();
    void longNameKeepsExtension();
    void savedInsideTheFolder_data();
    void savedInsideTheFolder();
    void duplicatesAreNumbered();
    void manyOfOneNameAreNumberedWithoutEnd();
    void missingFolderIsTheStoresFailure();
    void linkIsNotFollowed();
};

void TestAttachmentFile::plainName_data()
{
    QTest::addColumn<QString>("mailName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "report.pdf"
                           << "report.pdf";
    QTest::newRow("unicode") << "Grüße.txt"
                             << "Grüße.txt";
    QTest::newRow("parent path") << "../../evil.sh"
                                 << "evil.sh";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "passwd";
    QTest::newRow("windows path") << "C:\\Users\\x\\..\\evil.bat"
                                  << "evil.bat";
    QTest::newRow("only dots") << ".."
                               << "attachment";
    QTest::newRow("trailing separator") << "dir/"
                                        << "attachment";
    QTest::newRow("hidden file") << ".bashrc"
                                 << "bashrc";
    QTest::newRow("double dots inside") << "a..b...txt"
                                        << "a.b.txt";
    QTest::newRow("control characters") << QStringLiteral("a\tb\r\nc\x01.txt") << "abc.txt";
    QTest::newRow("direction override") << QStringLiteral("evil\u202Efdp.exe") << "evilfdp.exe";
    QTest::newRow("blanks around") << "  name.doc  "
                                   << "name.doc";
    QTest::newRow("empty") << ""
                           << "attachment";
}

void TestAttachmentFile::plainName()
{
    QFETCH(QString, mailName);
    QFETCH(QString, expected);
    QCOMPARE(safeAttachmentName(mailName), expected);
}

void TestAttachmentFile::longNameKeepsExtension()
{
    const QString name = safeAttachmentName(QString(300, QChar(0x00fc)) + QStringLiteral(".pdf"));
    QVERIFY(name.toUtf8().size() <= 200);
    QVERIFY(name.endsWith(QLatin1String(".pdf")));
}

void TestAttachmentFile::savedInsideTheFolder_data()
{
    QTest::addColumn<QString>("mailName");
    QTest::newRow("parent path") << "../../evil.sh";
    QTest::newRow("absolute") << "/tmp/evil.sh";
    QTest::newRow("dots") << "...";
}

void TestAttachmentFile::savedInsideTheFolder()
{
    QFETCH(QString, mailName);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Received Messages/7"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = AttachmentFolder(folder).save(mailName, "#!/bin/sh\n");
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    QCOMPARE(QDir(root.path()).entryList(QDir::Files).size(), 0);
}

void TestAttachmentFile::duplicatesAreNumbered()
{
    QTemporaryDir dir;
    AttachmentFolder files(dir.path());
    const QString a = files.save(QStringLiteral("report.pdf"), "one");
    const QString b = files.save(QStringLiteral("x/report.pdf"), "two");
    files.save(QStringLiteral("README"), "three");
    const QString d = files.save(QStringLiteral("README"), "four");
    // A sender's own numbered name is taken too, and skipped by the numbering.
    const QString e = files.save(QStringLiteral("report (3).pdf"), "five");
    const QString g = files.save(QStringLiteral("REPORT.pdf"), "six");
    QCOMPARE(QFileInfo(a).fileName(), QStringLiteral("report.pdf"));
    QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("report (2).pdf"));
    QCOMPARE(QFileInfo(d).fileName(), QStringLiteral("README (2)"));
    QCOMPARE(QFileInfo(e).fileName(), QStringLiteral("report (3).pdf"));
    QCOMPARE(QFileInfo(g).fileName(), QStringLiteral("REPORT (4).pdf"));
    QFile f(b);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("two"));
}

void TestAttachmentFile::manyOfOneNameAreNumberedWithoutEnd()
{
    QTemporaryDir dir;
    AttachmentFolder files(dir.path());
    for (int i = 0; i < 10001; ++i)
        files.save(QStringLiteral("x.txt"), QByteArray::number(i));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 10001);
    QFile last(dir.filePath(QStringLiteral("x (10001).txt")));
    QVERIFY(last.open(QIODevice::ReadOnly));
    QCOMPARE(last.readAll(), QByteArray("10000"));
}

void TestAttachmentFile::missingFolderIsTheStoresFailure()
{
    QTemporaryDir dir;
    AttachmentFolder files(dir.path() + QStringLiteral("/missing"));
    try {
        files.save(QStringLiteral("a.txt"), "x");
        QFAIL("a folder that is not there cannot take files");
    } catch (const transport::TransportError &e) {
        // The store's failure, not the mail's: it names the file and the reason.
        QVERIFY(!e.permanent());
        QVERIFY2(e.description().contains(QLatin1String("a.txt")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QLatin1String("No such file")),
                 qPrintable(e.description()));
    }
}

void TestAttachmentFile::linkIsNotFollowed()
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("m"))));
    QVERIFY(QFile::link(outside, dir.filePath(QStringLiteral("m/notes.txt"))));
    const QString path = AttachmentFolder(dir.filePath(QStringLiteral("m")))
                             .save(QStringLiteral("notes.txt"), "data");
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("notes (2).txt"));
    QVERIFY(!QFile::exists(outside));
}

QTEST_APPLESS_MAIN(TestAttachmentFile)
#include "tst_attachmentfile.moc"
