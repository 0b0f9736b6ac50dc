#include "platform/core/comerror.h"
#include "reportfixture.h"
#include "reportruns.h"
#include "reports/engine/reportcontrol.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportpainter.h"
#include "reports/engine/rptformat.h"
#include "reports/engine/screenrules.h"
#include "reports/engine/statementbuilder.h"
#include "reports/formula/formulabuilder.h"
#include "tests/support/screenshots.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace reports;
using testsupport::TestDatabase;

namespace {

QString definitionPath(const QString &file)
{
    return QDir(qEnvironmentVariable("QUORVEL_REPORTS_DIR")).filePath(file);
}

int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(data).count(page));
}

QStringList texts(const ReportPage &page, PageItem::Role role)
{
    QStringList out;
    for (const PageItem &item : page.items)
        if (item.role == role && !item.text.isEmpty())
            out.append(item.text);
    return out;
}

ReportRows numberedRows(int n)
{
    ReportRows rows;
    rows.columns = {"nId", "sName", "sName"};
    for (int i = 1; i <= n; ++i)
        rows.rows.append(
            {i, QStringLiteral("first %1").arg(i), QStringLiteral("second %1").arg(i)});
    return rows;
}

ReportDefinition plainDefinition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Plain");
    d.footerRight = QStringLiteral("Page {page} of {pages}");
    d.columns = {{1, "Id", 20, ColumnFormat::Number, 0},
                 {2, "Name", 50, ColumnFormat::Text, 0},
                 {3, "Name", 50, ColumnFormat::Text, 0}};
    return d;
}

// Rows of owners, states and ages in no order: "nId", "sOwner", "sState", "nAge",
// with empty ages and owners that differ only in letter case.
ReportRows mixedRows(int n)
{
    ReportRows rows;
    rows.columns = {"nId", "sOwner", "sState", "nAge"};
    const QStringList owners = {"carol", "Gina", "bob", "CAROL", "dave"};
    const QStringList states = {"Critical", "Non Critical", "Just Arrived"};
    for (int i = 1; i <= n; ++i) {
        const qint64 h = (qint64(i) * 2654435761) % 4294967296;
        rows.rows.append({i, owners[h % owners.size()], states[(h / 7) % states.size()],
                          h % 11 == 0 ? QVariant() : QVariant(int((h / 64) % 500))});
    }
    return rows;
}

// Grouped by owner and state, with totals at both levels and the report's end.
ReportDefinition groupedDefinition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Grouped");
    d.footerRight = QStringLiteral("Page {page} of {pages}");
    d.columns = {{1, "Id", 20, ColumnFormat::Number, 0},
                 {4, "Age", 20, ColumnFormat::Number, 0},
                 {3, "State", 40, ColumnFormat::Text, 0}};
    d.groups = {{2, "Owner"}, {3, "State"}};
    d.totals = {{2, 1, Aggregate::Count, "Rows"},
                {1, 2, Aggregate::Maximum, "Oldest"},
                {0, 2, Aggregate::Average, "Average age"},
                {0, 1, Aggregate::Count, "Rows in all"}};
    d.sort = {{4, true}, {1, false}};
    return d;
}

QStringList allTexts(const ReportPage &page)
{
    QStringList out;
    for (const PageItem &item : page.items)
        out.append(item.text);
    return out;
}

QString writeDefinition(const QTemporaryDir &dir, const ReportDefinition &d)
{
    const QString path = dir.filePath(d.name + QStringLiteral(".rpt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(RptFormat::write(d).toUtf8()) < 0)
        return QString();
    return path;
}

using reportstest::kRuns;
using reportstest::ReportRun;

ParameterChoice march()
{
    ParameterChoice c;
    c.from = QStringLiteral("03/01/2024");
    c.to = QStringLiteral("03/07/2024");
    c.states = {"Critical", "Non Critical", "Just Arrived"};
    c.users = {3, 5, 7};
    c.today = QDate(2024, 3, 7);
    return c;
}

} // namespace

class TestReportRender : public QObject
{
    Q_OBJECT

private slots:
    void everyReportRendersToPdf()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        QTemporaryDir out;
        for (const ReportRun &run : kRuns) {
            const QString file = QString::fromLatin1(run.file);
            const ParameterChoice c = march();
            const QString formula = FormulaBuilder::GetSequel(run.control, file, c);
            QString title = FormulaBuilder::getParams(run.control, file, c);
            if (title.isEmpty())
                title = QStringLiteral("Average time taken to close a thread");
            ReportControl report;
            report.setReportFileName(definitionPath(file));
            report.setTitleText(title);
            report.setData(openReportRows(t.db(), StatementBuilder::build(file, formula)));
            report.setPrintDate(reportstest::at(2024, 3, 7, 12));
            report.run();
            QCOMPARE(report.errorStatus(), 0);
            QVERIFY2(report.pageCount() >= 1, run.file);
            QCOMPARE(texts(report.pages().page(0), PageItem::Title), QStringList{title});
            QVERIFY2(!texts(report.pages().page(0), PageItem::Cell).isEmpty(), run.file);
            const QString pdf = out.filePath(file + QStringLiteral(".pdf"));
            ReportPainter::writePdf(report.pages(), pdf);
            QCOMPARE(pdfPages(pdf), report.pageCount());
            testsupport::saveScreenshot(
                ReportPainter::pageImage(report.pages(), 0, 96),
                QStringLiteral("report-%1.png").arg(QFileInfo(file).baseName()));
        }
    }

    void pagesAndTheirFooters()
    {
        const PageModel m = layoutReport(plainDefinition(), numberedRows(120), "Numbers",
                                         reportstest::at(2024, 3, 7));
        QCOMPARE(m.pageCount(), 3);
        QVERIFY(texts(m.page(1), PageItem::Footer).contains(QStringLiteral("Page 2 of 3")));
        // Column heads on every page, the title on the first only.
        QCOMPARE(texts(m.page(2), PageItem::ColumnHead), QStringList({"Id", "Name", "Name"}));
        QVERIFY(texts(m.page(1), PageItem::Title).isEmpty());
        int cells = 0;
        for (int i = 0; i < m.pageCount(); ++i)
            cells += int(texts(m.page(i), PageItem::Cell).size());
        QCOMPARE(cells, 360);
        // Two columns of one name are two columns, each with its own value.
        const QStringList first = texts(m.page(0), PageItem::Cell).mid(0, 3);
        QCOMPARE(first, QStringList({"1", "first 1", "second 1"}));
        testsupport::saveScreenshot(ReportPainter::pageImage(m, 1, 96),
                                    QStringLiteral("report-page-2-of-3.png"));
    }

    void emptyRowsGiveATitlePage()
    {
        const PageModel m = layoutReport(plainDefinition(), numberedRows(0), "Nothing to show",
                                         reportstest::at(2024, 3, 7));
        QCOMPARE(m.pageCount(), 1);
        QCOMPARE(texts(m.page(0), PageItem::Title), QStringList{"Nothing to show"});
        QVERIFY(texts(m.page(0), PageItem::Cell).isEmpty());
        QVERIFY(texts(m.page(0), PageItem::ColumnHead).isEmpty());
        QVERIFY(texts(m.page(0), PageItem::Footer).contains(QStringLiteral("Page 1 of 1")));
    }

    void averagesOfTheTimeToClose()
    {
        TestDatabase t;
        reportstest::fillReportFixture(t.db());
        // By hand: carol's thread 4 took 6 d 15:30, gina's thread 5 from
        // 1 February to 8 March 36 d; together 21 d 07:45 on average.
        const QString file = QStringLiteral("AvgTimeToCloseThreadByOwner.rpt");
        const QString f =
            FormulaBuilder::GetSequel(ParameterControl::CustomersByOwner, file, ParameterChoice());
        const PageModel m = layoutReport(RptFormat::load(definitionPath(file)),
                                         openReportRows(t.db(), StatementBuilder::build(file, f)),
                                         "Average", reportstest::at(2024, 3, 7));
        const QStringList totals = texts(m.page(0), PageItem::Total);
        QCOMPARE(totals, QStringList({"Threads closed: 1", "Average time to close: 6 d 15:30",
                                      "Threads closed: 1", "Average time to close: 36 d 00:00",
                                      "Average over all owners: 21 d 07:45"}));
        QCOMPARE(texts(m.page(0), PageItem::GroupHead),
                 QStringList({"Owner: carol", "Owner: gina"}));

        const QString whole = QStringLiteral("AvgTimeToCloseAThread.rpt");
        const PageModel all = layoutReport(
            RptFormat::load(definitionPath(whole)),
            openReportRows(t.db(), StatementBuilder::directPreview(QStringLiteral("nStatus"))),
            "Average time taken to close a thread", reportstest::at(2024, 3, 7));
        QCOMPARE(texts(all.page(0), PageItem::Total),
                 QStringList({"Threads closed: 2", "Average time to close: 21 d 07:45"}));
    }

    void aMissingColumnIsTheReportsError()
    {
        ReportDefinition d = plainDefinition();
        d.columns.append({9, "Beyond", 20, ColumnFormat::Text, 0});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Beyond.rpt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RptFormat::write(d).toUtf8());
        f.close();
        ReportControl report;
        report.setReportFileName(path);
        report.setData(numberedRows(3));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, report.run());
        QCOMPARE(report.errorStatus(), int(kBadDefinition));
        QVERIFY(report.errorText().contains(QLatin1String("column 9")));
        report.setReportFileName(dir.filePath(QStringLiteral("Missing.rpt")));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, report.run());
        QVERIFY(report.errorStatus() != 0);
    }

    // The layout reads each row by position: a row narrower or wider than the
    // column list, or a value of a kind no statement gives, is refused.
    void rowsMustFitTheirColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plain.rpt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RptFormat::write(plainDefinition()).toUtf8());
        f.close();
        ReportRows shortRow = numberedRows(3);
        shortRow.rows[1].removeLast();
        ReportRows list = numberedRows(3);
        list.rows[2][0] = QVariantList{1, 2};
        for (const auto &[rows, words] : {std::pair{shortRow, QStringLiteral("Row 2")},
                                          std::pair{list, QStringLiteral("Row 3")}}) {
            ReportControl report;
            report.setReportFileName(path);
            report.setData(rows);
            QVERIFY_THROWS_EXCEPTION(platform::ComError, report.run());
            QCOMPARE(report.errorStatus(), int(kInvalidRows));
            QVERIFY2(report.errorText().startsWith(words), qPrintable(report.errorText()));
            QCOMPARE(report.pageCount(), 0);
        }
    }

    // The layout that goes on after page 1 makes the pages, the groups and the totals
    // of the whole layout, the first page included while the rest is still laid out;
    // a total it cannot know yet is shown as at least the pages so far.
    void theLayoutAfterPageOneMakesTheWholeLayoutsPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one page") << 12;
        QTest::newRow("fewer rows than the first pick") << 100;
        QTest::newRow("long") << 20000;
    }
    void theLayoutAfterPageOneMakesTheWholeLayoutsPages()
    {
        QFETCH(int, rows);
        const ReportRows data = mixedRows(rows);
        const QDateTime when = reportstest::at(2024, 3, 7);
        const PageModel whole = layoutReport(groupedDefinition(), data, "Grouped", when);
        const PageModel growing = startReportLayout(groupedDefinition(), data, "Grouped", when);
        growing.waitForPages(1);
        const ReportPage first = growing.page(0);
        const ReportPage firstWhole = whole.page(0);
        for (PageItem::Role role : {PageItem::Title, PageItem::ColumnHead, PageItem::Cell,
                                    PageItem::GroupHead, PageItem::Total})
            QCOMPARE(texts(first, role), texts(firstWhole, role));
        if (!growing.complete())
            QVERIFY(texts(first, PageItem::Footer).last().endsWith(QLatin1Char('+')));
        growing.waitUntilComplete();
        QCOMPARE(growing.pageCount(), whole.pageCount());
        for (int i = 0; i < whole.pageCount(); ++i)
            QCOMPARE(allTexts(growing.page(i)), allTexts(whole.page(i)));
        // Owners that differ only in case are one group, and every row is counted once.
        const QStringList last = texts(whole.page(whole.pageCount() - 1), PageItem::Total);
        QCOMPARE(last.last(), QStringLiteral("Rows in all: %1").arg(rows));
        int owners = 0;
        for (int i = 0; i < whole.pageCount(); ++i)
            owners += int(texts(whole.page(i), PageItem::GroupHead)
                              .filter(QRegularExpression(QStringLiteral("^Owner: ")))
                              .size());
        QCOMPARE(owners, std::min(rows, 4));
    }

    // A PDF or a print asked for while the layout goes on has every page, each with
    // the report's final page total.
    void exportingWhileLayingOutGetsEveryPage()
    {
        QTemporaryDir dir;
        const ReportRows data = mixedRows(20000);
        const QDateTime when = reportstest::at(2024, 3, 7);
        const int pages = layoutReport(groupedDefinition(), data, "Grouped", when).pageCount();
        QVERIFY(pages > 100);
        const PageModel growing = startReportLayout(groupedDefinition(), data, "Grouped", when);
        const QString pdf = dir.filePath(QStringLiteral("growing.pdf"));
        ReportPainter::writePdf(growing, pdf);
        QCOMPARE(pdfPages(pdf), pages);

        ReportControl report;
        report.setReportFileName(writeDefinition(dir, groupedDefinition()));
        report.setData(data);
        report.run();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        QCOMPARE(report.print(printer), pages);
        QCOMPARE(pdfPages(printed), pages);
        QCOMPARE(texts(report.pages().page(0), PageItem::Footer).last(),
                 QStringLiteral("Page 1 of %1").arg(pages));
    }

    // A layout told to stop ends soon with the pages it has; a control that goes stops
    // its layout.
    void aStoppedLayoutEnds()
    {
        const ReportRows data = mixedRows(200000);
        const QDateTime when = reportstest::at(2024, 3, 7);
        PageModel growing = startReportLayout(groupedDefinition(), data, "Grouped", when);
        growing.stopLayout();
        QTRY_VERIFY(growing.complete());
        QVERIFY(growing.pageCount() >= 0);

        QTemporaryDir dir;
        PageModel kept;
        {
            ReportControl report;
            report.setReportFileName(writeDefinition(dir, groupedDefinition()));
            report.setData(data);
            report.run();
            kept = report.pages();
            QVERIFY(kept.pageCount() >= 1);
        }
        QTRY_VERIFY(kept.complete());
    }

    void pagingAndPrintingARange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plain.rpt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RptFormat::write(plainDefinition()).toUtf8());
        f.close();
        ReportControl report;
        report.setReportFileName(path);
        report.setData(numberedRows(480));
        report.run();
        report.waitForPages(std::numeric_limits<int>::max());
        QCOMPARE(report.pageCount(), 10);
        QCOMPARE(report.currentPage(), 1);
        report.showPreviousPage();
        QCOMPARE(report.currentPage(), 1);
        report.showLastPage();
        report.showNextPage();
        QCOMPARE(report.currentPage(), 10);
        report.showFirstPage();
        report.showNextPage();
        QCOMPARE(report.currentPage(), 2);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString twoPages = dir.filePath(QStringLiteral("range.pdf"));
        printer.setOutputFileName(twoPages);
        report.setPrintRange(2, 3);
        QCOMPARE(report.print(printer), 2);
        QCOMPARE(pdfPages(twoPages), 2);
        // The range does not stay for the next print; copies repeat the pages.
        QPrinter again(QPrinter::HighResolution);
        again.setOutputFormat(QPrinter::PdfFormat);
        const QString all = dir.filePath(QStringLiteral("all.pdf"));
        again.setOutputFileName(all);
        report.setCopies(2);
        QCOMPARE(report.print(again), 20);
        QCOMPARE(pdfPages(all), 20);
        // A first page past the end prints nothing.
        report.setPrintRange(12, 0);
        QPrinter none(QPrinter::HighResolution);
        none.setOutputFormat(QPrinter::PdfFormat);
        none.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
        QCOMPARE(report.print(none), 0);
    }
};

QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
