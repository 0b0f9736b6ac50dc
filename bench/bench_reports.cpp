// The 17 reports over a mail store of 100,000 messages, 10,000 threads and 50
// users (BENCH_QUICK=1: 10,000, 1,000 and 50; BENCH_THREADS=n: ten mails a thread
// over n threads): for each report, the longest turn of an event loop while its rows
// are read, on that loop's thread as before and on a thread of their own as the
// parameter screen reads them; then the statement with its rows, the first page
// from the rows with every page laid out first as before and with the layout that
// goes on after page 1, the longest turn meanwhile, then the whole report into a
// PDF file, with its pages and pages a second; on SQLite, the rows of the report with
// the most rows handed to the viewer program (BENCH_SKIP_HANDOVER leaves it out), with
// the longest turn meanwhile; each figure the median of 3 runs. First, each report's
// statement to its first row and its last, and its rows read as a report reads them
// (BENCH_STATEMENTS_ONLY: only these; BENCH_PLANS adds the statements' plans,
// BENCH_ANALYZE PostgreSQL's as they ran). BENCH_REPORTS=A,B: only those reports' pages;
// BENCH_SKIP_PDF: no PDF files.
// SQLite, then
// PostgreSQL beside it (QUORVEL_BENCH_PG, or a throw-away server; BENCH_SKIP_PG
// leaves it out, BENCH_SKIP_SQLITE the SQLite file).
#include "bench/benchmedian.h"
#include "bench/eventturns.h"
#include "bench/loadaverage.h"
#include "bench/queryplan.h"
#include "bench/support/benchstore.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "reports/engine/reportcontrol.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportpainter.h"
#include "reports/engine/reportrowsread.h"
#include "reports/engine/rptformat.h"
#include "reports/engine/statementbuilder.h"
#include "reports/engine/tests/reportruns.h"
#include "reports/formula/formulabuilder.h"
#include "reports/viewer/gazettoclass.h"
#include "reports/viewer/gazettoproxy.h"
#include "schema/deliveredschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <ctime>
#include <functional>
#include <utility>

using platform::db::Database;
using namespace reports;

namespace {

using bench::out;
using bench::StoreSize;
const QDateTime &Now = bench::StoreNow;

// Six threads in ten open, two follow-up, two closed; ten categories, one a
// thread; a thousand customers; seven mails in ten received, the rest sent.
void generate(Database &db, const StoreSize &s)
{
    QElapsedTimer timer;
    timer.start();
    const QString now = platform::dates::toStorageText(Now);
    const int perThread = s.messages / s.threads;
    platform::db::Transaction tx(db);
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, "
                                  "sUserFirstName) SELECT i, 'user' || i, 'User ' || i "
                                  "FROM n"),
               {s.users});
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tCustomer (nCustID, sFirstName, sLastName, "
                                  "sEMail) SELECT i, 'First' || i, 'Last' || i, "
                                  "'customer' || i || '@example.com' FROM n"),
               {1000});
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tCategory (nCategoryId, sCategoryType, "
                                  "sCategorytName) SELECT i, 'Category ' || i, 'Kind ' "
                                  "|| i FROM n"),
               {10});
    db.execute(
        bench::numbersUpTo() +
            QStringLiteral("INSERT INTO tThread (nThreadId, nAge, nStatus, sState, nOwnerId, "
                           "nCustomerId, nLastMessageId, dtOpenedDate) SELECT i, "
                           "(i * 37) % 5000, CASE WHEN i % 10 < 6 THEN 1 WHEN i % 10 < 8 "
                           "THEN 2 ELSE 0 END, CASE i % 3 WHEN 0 THEN 'Just Arrived' WHEN "
                           "1 THEN 'Non Critical' ELSE 'Critical' END, (i - 1) % ? + 1, "
                           "(i - 1) % 1000 + 1, i + ?, ") +
            bench::secondsBefore(db, QStringLiteral("(i % 365) * 86400")) +
            QStringLiteral(" FROM n"),
        {s.threads, s.users, s.threads * (perThread - 1), now});
    db.execute(
        QStringLiteral("UPDATE tThread SET dtLastClosedDate = ") +
        bench::secondsAfter(db, QStringLiteral("dtOpenedDate"),
                            QStringLiteral("(nThreadId % 30) * 86400 + (nThreadId % 24) * 3600")) +
        QStringLiteral(" WHERE nStatus = 0"));
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tThreadCategories (nThreadId, nCategoryId) "
                                  "SELECT i, (i - 1) % 10 + 1 FROM n"),
               {s.threads});
    db.execute(bench::numbersUpTo() +
                   QStringLiteral(", m AS (SELECT i, (i - 1) % ? + 1 AS t, (i * 2654435761) % "
                                  "4294967296 AS h FROM n) INSERT INTO tMessages (nMsgId, "
                                  "nThreadId, sFrom, sTo, sSubject, dtDateOfReceipt, "
                                  "dtDateOfSender, nOwnerId, nStatus, nDirection) SELECT i, t, "
                                  "'customer' || t || '@example.com', 'support@example.com', "
                                  "'Order ' || t || ' question', ") +
                   bench::secondsBefore(db, QStringLiteral("(h / 256) % 31536000")) +
                   QStringLiteral(", ") +
                   bench::secondsBefore(db, QStringLiteral("(h / 256) % 31536000 + 60")) +
                   QStringLiteral(", (t - 1) % ? + 1, CASE WHEN t % 10 < 6 THEN 1 WHEN t % 10 < "
                                  "8 THEN 2 ELSE 0 END, CASE WHEN (h / 1048576) % 10 < 7 THEN 1 "
                                  "ELSE 2 END FROM m"),
               {s.messages, s.threads, now, now, s.users});
    tx.commit();
    db.execute(QStringLiteral("ANALYZE"));
    out() << "generate_s: " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << "\n";
    out().flush();
}

using reportstest::kRuns;
using reportstest::ReportRun;

// What a user would tick: five owners, two categories, twenty customers,
// every state, the last month.
ParameterChoice choice()
{
    ParameterChoice c;
    c.users = {1, 2, 3, 4, 5};
    c.categories = {1, 2};
    for (int i = 1; i <= 20; ++i)
        c.customers.append(i);
    c.states = {"Critical", "Non Critical", "Just Arrived"};
    c.from = QStringLiteral("06/01/2024");
    c.to = QStringLiteral("06/30/2024");
    c.today = Now.date();
    return c;
}

// The longest turns while each report's rows are read: on the loop's own thread, as
// the parameter screen read them before, and on a thread of their own. Gives the report
// with the most rows, and its rows.
std::pair<const ReportRun *, ReportRows> measureTurns(Database &db, const QString &backend)
{
    double worstHere = 0, worstThread = 0;
    std::pair<const ReportRun *, ReportRows> largest{nullptr, {}};
    for (const ReportRun &run : kRuns) {
        const QString file = QString::fromLatin1(run.file);
        const QString name = QFileInfo(file).baseName();
        const ReportStatement statement =
            StatementBuilder::build(file, FormulaBuilder::GetSequel(run.control, file, choice()));
        QList<double> here, thread;
        for (int round = 0; round < 3; ++round) {
            here.append(bench::longestTurn([&](const std::function<void()> &done) {
                openReportRows(db, statement);
                QTimer::singleShot(0, done);
            }));
            std::unique_ptr<ReportRowsRead> read;
            thread.append(bench::longestTurn([&](const std::function<void()> &done) {
                read = std::make_unique<ReportRowsRead>(db.sameDatabase(), statement);
                QObject::connect(read.get(), &ReportRowsRead::finished, done);
            }));
            ReportRows rows = read->take();
            if (!largest.first || rows.rows.size() > largest.second.rows.size())
                largest = {&run, std::move(rows)};
        }
        const double h = bench::median(here), t = bench::median(thread);
        worstHere = std::max(worstHere, h);
        worstThread = std::max(worstThread, t);
        out() << backend << "_" << name << "_read_turn_before_ms: " << QString::number(h, 'f', 1)
              << "\n";
        out() << backend << "_" << name << "_read_turn_ms: " << QString::number(t, 'f', 1) << "\n";
        out().flush();
    }
    out() << backend << "_read_turn_before_worst_ms: " << QString::number(worstHere, 'f', 1)
          << "\n";
    out() << backend << "_read_turn_worst_ms: " << QString::number(worstThread, 'f', 1) << "\n";
    out() << backend << "_load_average: " << bench::loadAverage() << "\n";
    out().flush();
    return largest;
}

// For each report, the median of 3 rounds of: its statement until its first row,
// and until its last; the rows read as a report reads them, here and on a thread
// with a connection of its own as View reads them; with BENCH_PLANS, its
// text, values and plan (BENCH_ANALYZE: on PostgreSQL, as it ran).
void measureStatements(Database &db, const QString &backend)
{
    double worstFirst = 0, worstWhole = 0, worstRead = 0, worstWorker = 0;
    for (const ReportRun &run : kRuns) {
        const QString file = QString::fromLatin1(run.file);
        const QString name = QFileInfo(file).baseName();
        const ReportStatement statement =
            StatementBuilder::build(file, FormulaBuilder::GetSequel(run.control, file, choice()));
        if (qEnvironmentVariableIsSet("BENCH_PLANS")) {
            out() << backend << "_" << name << "_sql: " << statement.sql << "\n";
            QStringList values;
            for (const QVariant &v : statement.params)
                values << v.toString();
            out() << backend << "_" << name << "_values: " << values.join(QLatin1Char(',')) << "\n";
            for (const auto &row : bench::planOf(db, statement.sql, statement.params,
                                                 qEnvironmentVariableIsSet("BENCH_ANALYZE")))
                out() << "  "
                      << row.value(db.dialect() == platform::db::Dialect::Sqlite ? 3 : 0).toString()
                      << "\n";
        }
        QList<double> first, whole, read, worker;
        qsizetype count = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            const auto query = db.startQuery(statement.sql, statement.params);
            count = 0;
            if (query->next()) {
                first.append(t.nsecsElapsed() / 1e6);
                count = 1;
                while (query->next())
                    ++count;
            } else {
                first.append(t.nsecsElapsed() / 1e6);
            }
            whole.append(t.nsecsElapsed() / 1e6);
            t.restart();
            const ReportRows rows = openReportRows(db, statement);
            read.append(t.nsecsElapsed() / 1e6);
            t.restart();
            ReportRowsRead onWorker(db.sameDatabase(), statement);
            QEventLoop wait;
            QObject::connect(&onWorker, &ReportRowsRead::finished, &wait, &QEventLoop::quit);
            wait.exec();
            worker.append(t.nsecsElapsed() / 1e6);
            if (onWorker.take().rows.size() != rows.rows.size()) {
                out() << backend << "_" << name << ": the worker read other rows\n";
                return;
            }
        }
        const double f = bench::median(first), w = bench::median(whole), r = bench::median(read),
                     k = bench::median(worker);
        worstFirst = std::max(worstFirst, f);
        worstWhole = std::max(worstWhole, w);
        worstRead = std::max(worstRead, r);
        worstWorker = std::max(worstWorker, k);
        out() << backend << "_" << name << "_statement_rows: " << count << "\n";
        out() << backend << "_" << name << "_first_row_ms: " << QString::number(f, 'f', 1) << "\n";
        out() << backend << "_" << name << "_all_rows_ms: " << QString::number(w, 'f', 1) << "\n";
        out() << backend << "_" << name << "_report_rows_ms: " << QString::number(r, 'f', 1)
              << "\n";
        out() << backend << "_" << name << "_worker_rows_ms: " << QString::number(k, 'f', 1)
              << "\n";
        out().flush();
    }
    out() << backend << "_first_row_worst_ms: " << QString::number(worstFirst, 'f', 1) << "\n";
    out() << backend << "_all_rows_worst_ms: " << QString::number(worstWhole, 'f', 1) << "\n";
    out() << backend << "_report_rows_worst_ms: " << QString::number(worstRead, 'f', 1) << "\n";
    out() << backend << "_worker_rows_worst_ms: " << QString::number(worstWorker, 'f', 1) << "\n";
    out() << backend << "_load_average: " << bench::loadAverage() << "\n";
    out().flush();
}

// The rows of the report with the most rows handed to the viewer program, as View hands
// them: the longest turn of an event loop on this thread from the launch until the
// viewer has every row and has answered, beside the turn the rows' encoding took on
// this thread as before, and the whole hand-over's time.
void measureHandOver(const ReportRun &run, const ReportRows &rows, const QString &backend,
                     const QString &reportsDir, const QString &tempDir)
{
    const QString viewer =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("common/gazetto"));
    qputenv("QUORVEL_REGISTRY_DIR", QDir(tempDir).filePath(QStringLiteral("registry")).toUtf8());
    QProcess reg;
    reg.start(viewer, {QStringLiteral("/regserver")});
    if (!reg.waitForFinished(20000) || reg.exitCode() != 0) {
        out() << backend << "_handover: skipped (" << viewer << " does not register)\n";
        return;
    }
    gazetto::GazettoProxy::registerClass();
    const QString file = QString::fromLatin1(run.file);
    const QString name = QFileInfo(file).baseName();
    const QString path = QDir(reportsDir).filePath(file);
    const QString title = FormulaBuilder::getParams(run.control, file, choice());
    QList<double> before, after, whole;
    qint64 bytes = 0;
    for (int round = 0; round < 3; ++round) {
        before.append(bench::longestTurn([&](const std::function<void()> &done) {
            bytes = gazetto::encodeRows(rows).size();
            QTimer::singleShot(0, done);
        }));
        // Connected first: a program started is not part of the hand-over.
        auto proxy = std::make_unique<gazetto::GazettoProxy>();
        const qint64 pid = proxy->serverProcessId();
        long answer = -1;
        after.append(bench::longestTurn([&](const std::function<void()> &done) {
            QElapsedTimer t;
            t.start();
            answer = proxy->LaunchReport(path, title, rows, false, title, QString());
            whole.append(t.nsecsElapsed() / 1e6);
            done();
        }));
        proxy.reset();
        if (answer != 0) {
            out() << backend << "_handover: the viewer answered " << answer << "\n";
            return;
        }
        // The program ends after its last object; the next round starts it again.
        QElapsedTimer ending;
        ending.start();
        while (::kill(pid_t(pid), 0) == 0 && ending.elapsed() < 20000)
            QTest::qWait(50);
    }
    out() << backend << "_handover_report: " << name << "\n";
    out() << backend << "_handover_rows: " << rows.rows.size() << "\n";
    out() << backend << "_handover_bytes: " << bytes << "\n";
    out() << backend
          << "_handover_turn_before_ms: " << QString::number(bench::median(before), 'f', 1) << "\n";
    out() << backend << "_handover_turn_ms: " << QString::number(bench::median(after), 'f', 1)
          << "\n";
    out() << backend << "_handover_ms: " << QString::number(bench::median(whole), 'f', 1) << "\n";
    out() << backend << "_load_average: " << bench::loadAverage() << "\n";
    out().flush();
}

// The longest turn of an event loop that ticks while a report's layout goes on
// after its first page, in milliseconds.
double turnWhileLayingOut(const ReportControl &report)
{
    return bench::longestTurn([&](const std::function<void()> &done) {
        auto *poll = new QTimer;
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [poll, &report, done] {
            if (!report.layoutComplete())
                return;
            poll->deleteLater();
            done();
        });
        poll->start();
    });
}

// For each report, the median of 3 rounds of: the statement and its rows; then from
// the rows in hand to page 1 as a picture, with every page laid out first as before
// and with the layout that shows page 1 and lays out the rest on its own thread; the
// longest turn of an event loop meanwhile and the time until every page is laid out;
// then the whole report into a PDF file.
void measure(Database &db, const QString &backend, const QString &reportsDir,
             const QString &tempDir)
{
    double firstTotal = 0, pdfTotal = 0, pdfCpuTotal = 0, worstFirst = 0, worstBefore = 0,
           worstTurn = 0, worstView = 0;
    int pagesTotal = 0;
    const QStringList only =
        qEnvironmentVariable("BENCH_REPORTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const ReportRun &run : kRuns) {
        const QString file = QString::fromLatin1(run.file);
        const QString name = QFileInfo(file).baseName();
        if (!only.isEmpty() && !only.contains(name))
            continue;
        const QString path = QDir(reportsDir).filePath(file);
        const QString title = FormulaBuilder::getParams(run.control, file, choice());
        const ReportDefinition definition = RptFormat::load(path);
        QList<double> rowsMs, before, first, turn, all, pdf, pdfCpu;
        int pages = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            const QString formula = FormulaBuilder::GetSequel(run.control, file, choice());
            const ReportRows rows = openReportRows(db, StatementBuilder::build(file, formula));
            rowsMs.append(t.nsecsElapsed() / 1e6);

            t.restart();
            const PageModel whole =
                layoutReport(definition, rows, title, QDateTime::currentDateTime());
            ReportPainter::pageImage(whole, 0, 96);
            before.append(t.nsecsElapsed() / 1e6);

            t.restart();
            ReportControl report;
            report.setReportFileName(path);
            report.setTitleText(title);
            report.setData(rows);
            report.run();
            ReportPainter::pageImage(report.pages(), 0, 96);
            first.append(t.nsecsElapsed() / 1e6);
            turn.append(turnWhileLayingOut(report));
            all.append(t.nsecsElapsed() / 1e6);
            pages = report.pageCount();
            if (pages != whole.pageCount()) {
                out() << backend << "_" << name << ": " << pages << " pages laid out, "
                      << whole.pageCount() << " as before\n";
                return;
            }

            if (qEnvironmentVariableIsSet("BENCH_SKIP_PDF"))
                continue;
            QElapsedTimer p;
            p.start();
            const std::clock_t cpu = std::clock();
            ReportPainter::writePdf(report.pages(),
                                    QDir(tempDir).filePath(name + QStringLiteral(".pdf")));
            pdf.append(p.nsecsElapsed() / 1e6);
            pdfCpu.append(double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC);
        }
        const double r = bench::median(rowsMs), b = bench::median(before), f = bench::median(first),
                     u = bench::median(turn), w = bench::median(pdf);
        firstTotal += f;
        pdfTotal += w;
        pdfCpuTotal += bench::median(pdfCpu);
        pagesTotal += pages;
        worstFirst = std::max(worstFirst, f);
        worstBefore = std::max(worstBefore, b);
        worstTurn = std::max(worstTurn, u);
        worstView = std::max(worstView, r + f);
        const auto line = [&](const char *what, double v, int digits = 1) {
            out() << backend << "_" << name << "_" << what << ": "
                  << QString::number(v, 'f', digits) << "\n";
        };
        line("rows_ms", r);
        line("first_page_before_ms", b);
        line("first_page_ms", f);
        line("view_to_first_page_ms", r + f);
        line("layout_turn_ms", u);
        line("all_pages_ms", bench::median(all));
        out() << backend << "_" << name << "_pages: " << pages << "\n";
        if (!pdf.isEmpty()) {
            line("pdf_ms", w);
            line("pages_per_s", pages / std::max(w, 0.001) * 1000, 0);
        }
        out().flush();
    }
    out() << backend << "_first_page_before_worst_ms: " << QString::number(worstBefore, 'f', 1)
          << "\n";
    out() << backend << "_first_page_worst_ms: " << QString::number(worstFirst, 'f', 1) << "\n";
    out() << backend << "_view_to_first_page_worst_ms: " << QString::number(worstView, 'f', 1)
          << "\n";
    out() << backend << "_layout_turn_worst_ms: " << QString::number(worstTurn, 'f', 1) << "\n";
    out() << backend << "_all_pages: " << pagesTotal << "\n";
    out() << backend << "_all_first_pages_s: " << QString::number(firstTotal / 1000, 'f', 2)
          << "\n";
    if (pdfTotal > 0) {
        out() << backend << "_all_pdf_s: " << QString::number(pdfTotal / 1000, 'f', 2) << "\n";
        // Pages a second of processor time: what the machine's other work does not change.
        out() << backend << "_pdf_pages_per_cpu_s: "
              << QString::number(pagesTotal / std::max(pdfCpuTotal, 0.001) * 1000, 'f', 0) << "\n";
        out() << backend << "_pdf_pages_per_s: "
              << QString::number(pagesTotal / std::max(pdfTotal, 0.001) * 1000, 'f', 0) << "\n";
    }
    out() << backend << "_load_average: " << bench::loadAverage() << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    StoreSize size = quick ? StoreSize{10000, 1000, 50} : StoreSize{100000, 10000, 50};
    if (const int threads = qEnvironmentVariableIntValue("BENCH_THREADS"); threads > 0)
        size = StoreSize{threads * 10, threads, 50};
    const QString reportsDir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reports"));
    if (!QFileInfo::exists(QDir(reportsDir).filePath(QStringLiteral("ThreadClosed.rpt")))) {
        out() << "no report definitions in " << reportsDir << "\n";
        return 1;
    }
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        bench::StoreMaker stores(dir.path());
        const auto fill = [&size](Database &db) { generate(db, size); };
        out() << "messages: " << size.messages << "\nthreads: " << size.threads
              << "\nusers: " << size.users << "\n";
        const QString name = QStringLiteral("qvreports_%1").arg(size.messages);
        const bool statementsOnly = qEnvironmentVariableIsSet("BENCH_STATEMENTS_ONLY");
        if (!qEnvironmentVariableIsSet("BENCH_SKIP_SQLITE")) {
            const auto sqlite = stores.sqlite(name, fill);
            measureStatements(*sqlite, QStringLiteral("sqlite"));
            if (!statementsOnly) {
                const auto largest = measureTurns(*sqlite, QStringLiteral("sqlite"));
                if (largest.first && !qEnvironmentVariableIsSet("BENCH_SKIP_HANDOVER"))
                    measureHandOver(*largest.first, largest.second, QStringLiteral("sqlite"),
                                    reportsDir, dir.path());
                if (!qEnvironmentVariableIsSet("BENCH_TURNS_ONLY"))
                    measure(*sqlite, QStringLiteral("sqlite"), reportsDir, dir.path());
            }
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        const auto pg = stores.postgres(name, fill);
        if (!pg) {
            out() << "pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        measureStatements(*pg, QStringLiteral("pg"));
        if (statementsOnly)
            return 0;
        measureTurns(*pg, QStringLiteral("pg"));
        if (!qEnvironmentVariableIsSet("BENCH_TURNS_ONLY"))
            measure(*pg, QStringLiteral("pg"), reportsDir, dir.path());
    } catch (const platform::ComError &e) {
        out() << "failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
