#include "platform/core/comerror.h"
#include "reports/engine/reportfiles.h"
#include "reports/engine/rptformat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace reports;

class TestReportFormat : public QObject
{
    Q_OBJECT

    static QString definitionsDir() { return qEnvironmentVariable("QUORVEL_REPORTS_DIR"); }

    // Files of every odd kind a catalogue row might name, beside a good one.
    static void fillOddFiles(const QString &folder)
    {
        const QDir dir(folder);
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Pipe.rpt"))).constData(),
                         0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Zero.rpt"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("Gone.rpt")),
                            dir.filePath(QStringLiteral("Dangling.rpt"))));
        QVERIFY(dir.mkdir(QStringLiteral("Folder.rpt")));
        const QByteArray head =
            "quorvel-report 1\ncolumn pos=1 caption=\"A\" width=20 format=text\n";
        QByteArray full = head;
        while (full.size() < kMaxReportFileBytes)
            full += QByteArray("# ")
                        .append(QByteArray(
                            std::min<qsizetype>(200, kMaxReportFileBytes - full.size() - 3), 'x'))
                        .append('\n');
        full.truncate(kMaxReportFileBytes);
        QCOMPARE(full.size(), kMaxReportFileBytes);
        for (const auto &[name, bytes] : {std::pair{QStringLiteral("Full.rpt"), full},
                                          std::pair{QStringLiteral("Large.rpt"), full + '\n'}}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("Full.rpt")),
                            dir.filePath(QStringLiteral("Inside.rpt"))));
    }

private slots:
    void everyDefinitionRoundTrips()
    {
        const QStringList files =
            QDir(definitionsDir()).entryList({QStringLiteral("*.rpt")}, QDir::Files);
        QCOMPARE(files.size(), 17);
        for (const QString &file : files) {
            QFile f(QDir(definitionsDir()).filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            const ReportDefinition d = RptFormat::parse(text);
            QVERIFY2(!d.columns.isEmpty(), qPrintable(file));
            QCOMPARE(RptFormat::write(d), text);
            QCOMPARE(RptFormat::parse(RptFormat::write(d)), d);
        }
    }

    void quotedTextsKeepTheirCharacters()
    {
        ReportDefinition d;
        d.name = QStringLiteral("A \"quoted\" name with \\ and = signs");
        d.headerLeft = QStringLiteral("{name} – café");
        d.columns.append({2, QStringLiteral("Time to close"), 30.5, ColumnFormat::Duration, 1});
        d.groups.append({1, QStringLiteral("Owner")});
        d.totals.append({1, 1, Aggregate::Average, QStringLiteral("Average")});
        d.sort.append({2, true});
        QCOMPARE(RptFormat::parse(RptFormat::write(d)), d);
    }

    // Only a regular file of at most 1 MB is read: a pipe or a device neither
    // hangs the reader nor fills its memory.
    void onlySmallRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("a pipe") << "Pipe.rpt"
                                << "no regular file";
        QTest::newRow("a link to /dev/zero") << "Zero.rpt"
                                             << "no regular file";
        QTest::newRow("a folder") << "Folder.rpt"
                                  << "no regular file";
        QTest::newRow("past 1 MB") << "Large.rpt"
                                   << "larger than 1 MB";
        QTest::newRow("missing") << "Missing.rpt"
                                 << "No such file";
    }
    void onlySmallRegularFilesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QTemporaryDir dir;
        fillOddFiles(dir.path());
        try {
            RptFormat::load(dir.filePath(name));
            QFAIL("an odd file was read");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), kBadDefinition);
            QVERIFY2(e.description().contains(QLatin1String("cannot be opened: ")) &&
                         e.description().contains(why),
                     qPrintable(e.description()));
        }
        // A definition of exactly 1 MB, its padding in comments, is read.
        const ReportDefinition d = RptFormat::load(dir.filePath(QStringLiteral("Full.rpt")));
        QCOMPARE(d.columns.size(), 1);
    }

    // A catalogue name is a plain file name that stays in the report folder.
    void catalogueNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why"); // empty: taken
        QTest::newRow("plain") << "Full.rpt"
                               << "";
        QTest::newRow("a link inside the folder") << "Inside.rpt"
                                                  << "";
        QTest::newRow("not there yet") << "Missing.rpt"
                                       << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "a file name in the report folder";
        QTest::newRow("up a folder") << "../secret.rpt"
                                     << "a file name in the report folder";
        QTest::newRow("into a folder") << "Folder.rpt/x.rpt"
                                       << "a file name in the report folder";
        QTest::newRow("a backslash") << "sub\\x.rpt"
                                     << "a file name in the report folder";
        QTest::newRow("two dots") << "a..rpt"
                                  << "a file name in the report folder";
        QTest::newRow("empty") << ""
                               << "a file name in the report folder";
        QTest::newRow("a link out of the folder") << "Outside.rpt"
                                                  << "outside the report folder";
        QTest::newRow("a link to /dev/zero") << "Zero.rpt"
                                             << "outside the report folder";
        QTest::newRow("a dangling link") << "Dangling.rpt"
                                         << "leads to no file";
        QTest::newRow("a pipe") << "Pipe.rpt"
                                << "no regular file";
        QTest::newRow("past 1 MB") << "Large.rpt"
                                   << "larger than 1 MB";
    }
    void catalogueNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkdir(QStringLiteral("reports")));
        const QString folder = top.filePath(QStringLiteral("reports"));
        fillOddFiles(folder);
        QFile secret(top.filePath(QStringLiteral("secret.rpt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        QVERIFY(
            QFile::link(secret.fileName(), QDir(folder).filePath(QStringLiteral("Outside.rpt"))));
        try {
            const QString path = reportFileInFolder(folder, name);
            QVERIFY2(why.isEmpty(), qPrintable(path));
            QCOMPARE(path, QDir(folder).filePath(name));
        } catch (const platform::ComError &e) {
            QVERIFY2(!why.isEmpty(), qPrintable(e.description()));
            QCOMPARE(e.number(), kBadDefinition);
            QVERIFY2(e.description().contains(why), qPrintable(e.description()));
        }
    }

    void faultsNameTheirLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("words");
        const QString head = QStringLiteral("quorvel-report 1\n# a comment\n\n");
        const QString column = QStringLiteral("column pos=1 caption=\"A\" width=20 format=text\n");
        QTest::newRow("unknown key") << head + column + "colour red\n" << 5 << "unknown key";
        QTest::newRow("unknown attribute")
            << head + "column pos=1 caption=\"A\" width=20 format=text colour=red\n"
            << 4 << "no attribute \"colour\"";
        QTest::newRow("bad format") << head + "column pos=1 caption=\"A\" width=20 format=money\n"
                                    << 4 << "format=money";
        QTest::newRow("width not a number")
            << head + "column pos=1 caption=\"A\" width=wide format=text\n"
            << 4 << "width=wide";
        QTest::newRow("position zero") << head + "column pos=0 caption=\"A\" width=20 format=text\n"
                                       << 4 << "pos=0";
        QTest::newRow("missing caption") << head + "column pos=1 width=20 format=text\n"
                                         << 4 << "needs \"caption\"";
        QTest::newRow("duration without since")
            << head + "column pos=2 caption=\"T\" width=20 format=duration\n"
            << 4 << "needs \"since\"";
        QTest::newRow("total of an unknown group")
            << head + column + "total group=2 column=1 function=count caption=\"N\"\n"
            << 5 << "group=2";
        QTest::newRow("average of a text")
            << head + column + "total group=0 column=1 function=average caption=\"N\"\n"
            << 5 << "count only";
        QTest::newRow("unclosed quote") << head + "name \"Open\n" << 4 << "closing quote";
        QTest::newRow("orientation") << head + "orientation sideways\n" << 4 << "portrait";
        QTest::newRow("twice") << head + "name \"A\"\nname \"B\"\n" << 5 << "line 4 already";
        QTest::newRow("other version") << "quorvel-report 2\n" << 1 << "version \"2\"";
        QTest::newRow("no version line") << column << 1 << "begins with";
        QTest::newRow("no columns") << head + "name \"A\"\n" << 5 << "no column";
    }
    void faultsNameTheirLine()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, words);
        try {
            RptFormat::parse(text);
            QFAIL("a faulty definition was read");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), kBadDefinition);
            QVERIFY2(
                e.description().startsWith(QStringLiteral("Report definition, line %1:").arg(line)),
                qPrintable(e.description()));
            QVERIFY2(e.description().contains(words), qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportFormat)
#include "tst_reportformat.moc"
