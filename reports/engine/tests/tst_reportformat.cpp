#include "platform/core/comerror.h"
#include "reports/engine/rptformat.h"

#include <QDir>
#include <QTest>

using namespace reports;

class TestReportFormat : public QObject
{
    Q_OBJECT

    static QString definitionsDir() { return qEnvironmentVariable("QUORVEL_REPORTS_DIR"); }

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
