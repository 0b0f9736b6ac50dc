// The graph control over a mail store of 1,000,000 messages, 100,000 threads
// and 200 users (BENCH_QUICK=1: 50,000, 5,000 and 40): Refresh, then PlotChart
// of each of the four graphs, and beside each the same counts read without the
// chart (the baseline: what drawing adds), and how long the PlotChart call
// itself holds the window (graphs 3 and 4 count on a worker). One untimed round first, so both
// run on warm caches; each figure the median of 3 runs; then the plan of each
// counting statement. SQLite, then PostgreSQL beside it (QUORVEL_BENCH_PG, or
// a throw-away server; BENCH_SKIP_PG leaves it out).
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "bench/loadaverage.h"
#include "bench/queryplan.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "reports/graphs/graphcanvas.h"
#include "reports/graphs/graphicalreports.h"
#include "reports/graphs/graphqueries.h"
#include "schema/deliveredschema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using platform::db::Database;

namespace {

struct Size
{
    int messages;
    int threads;
    int users;
};

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QString numbers()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < ?) ");
}

// A time `seconds` before `base`, in the database's own arithmetic.
QString before(const Database &db, const QString &seconds)
{
    return db.dialect() == platform::db::Dialect::Sqlite
               ? QStringLiteral("datetime(?, '-' || (%1) || ' seconds')").arg(seconds)
               : QStringLiteral("CAST(? AS TIMESTAMP) - (%1) * INTERVAL '1 second'").arg(seconds);
}

// Six threads in ten open, two follow-up, two closed (one in five of those
// today); the three states in turn; one mail in twenty received today, one in
// fifty deleted.
void generate(Database &db, const Size &s)
{
    QElapsedTimer timer;
    timer.start();
    const QString now =
        platform::dates::toStorageText(QDateTime(QDate::currentDate(), QTime(23, 59)));
    platform::db::Transaction tx(db);
    db.execute(numbers() + QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, "
                                          "sUserFirstName, sUserStatus) SELECT i, 'user' || i, "
                                          "'User ' || i, 0 FROM n"),
               {s.users});
    db.execute(numbers() +
                   QStringLiteral("INSERT INTO tThread (nThreadId, nAge, nStatus, sState, "
                                  "nOwnerId, dtOpenedDate, dtLastClosedDate) SELECT i, 0, CASE "
                                  "WHEN i % 10 < 6 THEN 1 WHEN i % 10 < 8 THEN 2 ELSE 0 END, "
                                  "CASE i % 3 WHEN 0 THEN 'Just Arrived' WHEN 1 THEN 'Non "
                                  "Critical' ELSE 'Critical' END, (i - 1) % ? + 1, ") +
                   before(db, QStringLiteral("(i % 365) * 86400")) + QStringLiteral(", ") +
                   before(db, QStringLiteral("(i % 5) * 86400 + 60")) + QStringLiteral(" FROM n"),
               {s.threads, s.users, now, now});
    db.execute(numbers() +
                   QStringLiteral(", m AS (SELECT i, (i - 1) % ? + 1 AS t FROM n) INSERT INTO "
                                  "tMessages (nMsgId, nThreadId, sFrom, sTo, sSubject, "
                                  "dtDateOfReceipt, nOwnerId, nDeleteFlag, nDirection) SELECT i, "
                                  "t, 'c' || t || '@example.com', 'support@example.com', 'Order "
                                  "' || t, ") +
                   before(db, QStringLiteral("CASE WHEN i % 20 = 0 THEN 120 ELSE (i % 365 + 1) "
                                             "* 86400 END")) +
                   QStringLiteral(", (t - 1) % ? + 1, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, "
                                  "1 FROM m"),
               {s.messages, s.threads, now, s.users});
    tx.commit();
    // PostgreSQL as autovacuum leaves it soon after a bulk load: with the
    // visibility map written, an index-only scan reads no table rows.
    db.execute(db.dialect() == platform::db::Dialect::Sqlite ? QStringLiteral("ANALYZE")
                                                             : QStringLiteral("VACUUM ANALYZE"));
    out() << "generate_s: " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << "\n";
    out().flush();
}

using plotwise::CountStatement;
using plotwise::GraphQueries;

// The counting statements a graph runs.
QList<CountStatement> statementsOf(int graph, qint64 user)
{
    const QDate today = QDate::currentDate();
    switch (graph) {
    case 1:
        return {GraphQueries::threadsWithMailToday(user, 1, true, today),
                GraphQueries::threadsWithMailToday(user, 2, false, today),
                GraphQueries::threadsClosedToday(user, 0, today),
                GraphQueries::threadsWithMail(user, 1, true),
                GraphQueries::threadsWithMail(user, 2, false),
                GraphQueries::threadsWithMail(user, 0, false)};
    case 2:
        return {GraphQueries::threadsInState(user, QStringLiteral("Just Arrived")),
                GraphQueries::threadsInState(user, QStringLiteral("Non Critical")),
                GraphQueries::threadsInState(user, QStringLiteral("Critical"))};
    case 3:
        return {GraphQueries::followUpThreadsByOwner()};
    default:
        return {GraphQueries::activeThreadsByOwner()};
    }
}

// The counts a graph reads, without drawing.
void countsOnly(Database &db, int graph, qint64 user)
{
    GraphQueries q(db);
    switch (graph) {
    case 1:
        db.queryFirst(QStringLiteral("Select sUserLoginName from tUserDetails where nUserId = ?"),
                      {user});
        break;
    case 2:
        db.query(QStringLiteral("Select sStatus,nColor from tStatus"));
        break;
    default:
        db.query(QStringLiteral(
            "Select nUserId,sUserLoginName from tUserDetails where sUserStatus = 0"));
        q.countByOwner(statementsOf(graph, user).constFirst());
        return;
    }
    for (const CountStatement &s : statementsOf(graph, user))
        q.count(s);
}

// Graphs 3 and 4 as they were counted before the mail's copy of its thread's
// status narrowed them: every undeleted mail's owner and thread.
qint64 countsBefore(Database &db, int graph)
{
    const QString sql = QStringLiteral(
        "select d.nOwnerId, count(*) as Num from (select distinct a.nOwnerId, a.nThreadId from "
        "tMessages a where a.nDeleteFlag = 0) d join tThread b on b.nThreadId = d.nThreadId "
        "where b.nStatus %1 ? group by d.nOwnerId");
    qint64 total = 0;
    for (const platform::db::Row &row :
         db.query(sql.arg(graph == 3 ? QStringLiteral("=") : QStringLiteral(">=")),
                  {graph == 3 ? 2 : 1}))
        total += row.toInt64(QStringLiteral("Num"));
    return total;
}

// How each graph's counts are read: an index, not a scan of every mail row
// per user.
void printPlans(Database &db, const QString &backend, qint64 user)
{
    const bool sqlite = db.dialect() == platform::db::Dialect::Sqlite;
    for (int graph = 1; graph <= 4; ++graph) {
        const QList<CountStatement> statements = statementsOf(graph, user);
        for (int i = 0; i < statements.size(); ++i)
            for (const platform::db::Row &row :
                 bench::planOf(db, statements[i].sql, statements[i].values))
                out() << backend << "_plan_graph" << graph << "_" << i + 1 << ": "
                      << row.value(sqlite ? 3 : 0).toString() << "\n";
    }
    out().flush();
}

void measure(const std::shared_ptr<Database> &db, const QString &backend)
{
    plotwise::GraphicalReports control;
    control.resize(700, 500);
    control.Connect(db);
    control.setUserID(7);
    const auto timed = [](const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        return t.nsecsElapsed() / 1e6;
    };
    QList<double> refresh;
    for (int round = 0; round < 4; ++round) {
        const double ms = timed([&] { control.Refresh(); });
        if (round > 0)
            refresh.append(ms);
    }
    out() << backend << "_refresh_ms: " << QString::number(bench::median(refresh), 'f', 1) << "\n";
    double worst = 0;
    for (int graph = 1; graph <= 4; ++graph) {
        const plotwise::GraphClass g{graph, QString()};
        QList<double> plot, counts, window;
        for (int round = 0; round < 4; ++round) {
            double held = 0;
            const double p = timed([&] {
                held = timed([&] { control.PlotChart(g); });
                // Graphs 3 and 4 are counted off the window's turn and drawn when they come.
                while (control.counting())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                control.GraphChart()->grab();
            });
            const double c = timed([&] { countsOnly(*db, graph, 7); });
            if (round > 0) {
                plot.append(p);
                window.append(held);
                counts.append(c);
            }
        }
        if (graph >= 3) {
            QList<double> before;
            qint64 then = 0, now = 0;
            for (int round = 0; round < 4; ++round) {
                const double b = timed([&] { then = countsBefore(*db, graph); });
                if (round > 0)
                    before.append(b);
            }
            for (double v :
                 GraphQueries(*db).countByOwner(statementsOf(graph, 7).constFirst()).values())
                now += qint64(v);
            out() << backend << "_graph" << graph
                  << "_counts_before_ms: " << QString::number(bench::median(before), 'f', 1)
                  << "\n";
            out() << backend << "_graph" << graph
                  << "_counts_same: " << (then == now ? "yes" : "NO") << "\n";
        }
        const double p = bench::median(plot);
        worst = std::max(worst, p);
        out() << backend << "_graph" << graph << "_plot_ms: " << QString::number(p, 'f', 1) << "\n";
        out() << backend << "_graph" << graph
              << "_plotchart_call_ms: " << QString::number(bench::median(window), 'f', 1) << "\n";
        out() << backend << "_graph" << graph
              << "_counts_only_ms: " << QString::number(bench::median(counts), 'f', 1) << "\n";
        out().flush();
    }
    printPlans(*db, backend, 7);
    out() << backend << "_plot_worst_ms: " << QString::number(worst, 'f', 1) << "\n";
    out() << backend << "_load_average: " << bench::loadAverage() << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    const Size size = quick ? Size{50000, 5000, 40} : Size{1000000, 100000, 200};
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        out() << "load_average: " << bench::loadAverage() << "\n";
        out() << "messages: " << size.messages << "\nthreads: " << size.threads
              << "\nusers: " << size.users << "\n";
        {
            const QString path = dir.filePath(QStringLiteral("bench.db"));
            schema::createSqliteFile(path);
            auto db = std::make_shared<Database>();
            db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
            db->open();
            generate(*db, size);
            measure(db, QStringLiteral("sqlite"));
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvgraphs"));
        if (server.connectionText().isEmpty()) {
            out() << "pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        auto pg = std::make_shared<Database>();
        pg->setConnectionString(server.connectionText());
        pg->open();
        generate(*pg, size);
        measure(pg, QStringLiteral("pg"));
    } catch (const platform::ComError &e) {
        out() << "failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
