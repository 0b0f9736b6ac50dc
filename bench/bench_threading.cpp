// Threading speed: a batch of staged mails (half from new senders, half
// replies of known customers to a mail sent to them, to as many conversations
// in either store) threaded into a small store and into a large one, on SQLite and PostgreSQL,
// inside a transaction as the mail server runs it (the commit is not timed, and each run is rolled
// back); the large store must cost little more per mail than the small one
// (indexed look-ups only). The two stores are two databases, threaded in turn nine
// times, so the ratio of each pair of runs shares the machine's state of the moment;
// the median ratio and the spread are printed. Then an ageing tick over the large
// store's open threads: moving them all to another rung, moving only their ages
// (every other tick of a running server), and when no thread changes, which must
// write no row, beside the bare rewrite of every thread's age.
// PostgreSQL: two throw-away servers, or the one database in QUORVEL_BENCH_PG, where
// the stores are built one after the other and the runs do not alternate.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"
#include "server/thread/ageing.h"
#include "server/thread/cls_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using platform::db::Database;

namespace {

constexpr int MailsPerThread = 10;

struct Sizes
{
    int smallThreads;
    int largeThreads;
    int batch;
};

void clearStore(Database &db)
{
    for (const char *table : {"tTempInbox", "tMessages", "tThread", "tCustomer"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

// `threads` customers with one thread each and ten mails per thread, every
// other one sent to the customer.
void buildStore(Database &db, int threads)
{
    platform::db::Transaction tx(db);
    clearStore(db);
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < ?) ");
    db.execute(numbers + QStringLiteral(
                             "INSERT INTO tCustomer (nCustID, sFirstName, sDisplayname, sEMail, "
                             "sEMailKey, nCustType, nrefCustid) SELECT i, 'Customer ' || i, "
                             "'Customer ' || i, 'Customer ' || i || ' <Cust' || i || "
                             "'@bench.example>', 'cust' || i || '@bench.example', 1, i FROM n"),
               {threads});
    db.execute(numbers + QStringLiteral(
                             "INSERT INTO tThread (nThreadId, sDescription, nAge, nStatus, sState, "
                             "nOwnerId, dtOpenedDate, nLastMessageId, nCustomerId, "
                             "dtLastUpdatedDate) SELECT i, 'Subject ' || i || ' ', 0, 1, "
                             "'Non Critical', 0, ?, i * 10, i, ? FROM n"),
               {threads, platform::dates::nowSeconds().addDays(-1), QDate::currentDate()});
    db.execute(
        numbers +
            QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, nDirection, sFrom, sTo, "
                           "sSubject, sTrimmedSubject, nOwnerId, nStatus, nDeleteFlag) SELECT i, "
                           "(i - 1) / 10 + 1, 1 + (i % 2), CASE WHEN i % 2 = 1 THEN 'Customer ' "
                           "|| ((i - 1) / 10 + 1) || ' <cust' || ((i - 1) / 10 + 1) || "
                           "'@bench.example>' ELSE 'Support <support@us.example>' END, CASE "
                           "WHEN i % 2 = 1 THEN 'support@us.example' ELSE 'cust' || ((i - 1) / "
                           "10 + 1) || '@bench.example' END, 'RE: Subject ' || ((i - 1) / 10 + "
                           "1), 'Subject ' || ((i - 1) / 10 + 1), (i - 1) / 10 % 20, 1, 0 FROM n"),
        {threads * MailsPerThread});
    for (const auto &[key, last] : {std::pair{"Customers", threads}, std::pair{"Threads", threads},
                                    std::pair{"Messages", threads * MailsPerThread}})
        db.execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = ? WHERE sFieldName = ?"),
                   {last, QString::fromLatin1(key)});
    tx.commit();
    // A store in use has its statistics; without them PostgreSQL plans the
    // look-ups of a freshly filled table as scans.
    db.execute(QStringLiteral("ANALYZE"));
}

// Half new senders, half replies. The replies go to `conversations` conversations spread
// evenly over the store's customers, as many in either store: both stores' batches then
// join as many threads and rewrite as many of their mails, and differ only in the store
// they look into.
void stageBatch(Database &db, int batch, int threads, int conversations)
{
    platform::db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM tTempInbox"));
    const qint32 first = threads * MailsPerThread + 1;
    for (int i = 0; i < batch; ++i) {
        QString from, subject;
        if (i % 2 == 0) {
            from = QStringLiteral("New Sender %1 <new%1@elsewhere.example>").arg(i);
            subject = QStringLiteral("New topic %1").arg(i);
        } else {
            const int reply = i / 2;
            const int customer = 1 + int(qint64(reply % conversations) * threads / conversations);
            from = QStringLiteral("Customer %1 <cust%1@bench.example>").arg(customer);
            subject = QStringLiteral("Subject %1").arg(customer);
        }
        db.execute(QStringLiteral("INSERT INTO tTempInbox (nMsgId, nDirection, nStatus, "
                                  "nDeleteFlag, sFrom, sTo, sSubject, sTrimmedSubject) VALUES (?, "
                                  "1, 1, 0, ?, 'support@us.example', ?, ?)"),
                   {first + i, from, QStringLiteral("RE: ") + subject, subject});
    }
    tx.commit();
}

// Seconds per mail of threading the staged batch once, rolled back so the next run
// finds the same store.
double threadBatch(const std::shared_ptr<Database> &db, int batch)
{
    thread::Cls_Thread t;
    t.Connect(db);
    QElapsedTimer timer;
    timer.start();
    platform::db::Transaction tx(*db);
    if (!t.Thread(QStringLiteral("Inwards")))
        throw platform::ComError(1, QStringLiteral("bench_threading"), t.lastError());
    const double s = double(timer.nsecsElapsed()) / 1e9 / batch;
    tx.rollback();
    return s;
}

constexpr int AlternatingRuns = 9;

// `small` and `large` may be one database: then each store is built before its runs.
void report(QTextStream &out, const QString &backend, const std::shared_ptr<Database> &small,
            const std::shared_ptr<Database> &large, const Sizes &sizes)
{
    const bool apart = small != large;
    std::vector<double> smallRuns, largeRuns, ratios;
    auto build = [&](const std::shared_ptr<Database> &db, int threads) {
        buildStore(*db, threads);
        stageBatch(*db, sizes.batch, threads, std::min(sizes.smallThreads, sizes.batch / 2));
    };
    if (apart) {
        build(small, sizes.smallThreads);
        build(large, sizes.largeThreads);
        // A first run of each warms its caches, as the server's earlier polls would.
        threadBatch(small, sizes.batch);
        threadBatch(large, sizes.batch);
        for (int run = 0; run < AlternatingRuns; ++run) {
            smallRuns.push_back(threadBatch(small, sizes.batch));
            largeRuns.push_back(threadBatch(large, sizes.batch));
            ratios.push_back(largeRuns.back() / smallRuns.back());
        }
    } else {
        build(small, sizes.smallThreads);
        threadBatch(small, sizes.batch);
        for (int run = 0; run < AlternatingRuns; ++run)
            smallRuns.push_back(threadBatch(small, sizes.batch));
        build(large, sizes.largeThreads);
        threadBatch(large, sizes.batch);
        for (int run = 0; run < AlternatingRuns; ++run) {
            largeRuns.push_back(threadBatch(large, sizes.batch));
            ratios.push_back(largeRuns.back() / smallRuns.at(size_t(run)));
        }
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    const QString suffix = backend == QLatin1String("sqlite") ? QString() : "_" + backend;
    out << "store_small_messages: " << sizes.smallThreads * MailsPerThread << "\n"
        << "store_large_messages: " << sizes.largeThreads * MailsPerThread << "\n"
        << "batch_mails: " << sizes.batch << "\n"
        << "mails_per_s_" << backend << ": " << qRound(1.0 / bench::median(smallRuns)) << "\n"
        << "mails_per_s_" << backend << "_large: " << qRound(1.0 / bench::median(largeRuns)) << "\n"
        << "ratio_runs" << suffix << ": " << ratios.size() << (apart ? " alternating" : " in turn")
        << "\n"
        << "ratio_1m_vs_10k" << suffix << ": " << QString::number(bench::median(ratios), 'f', 2)
        << "\n"
        << "ratio_1m_vs_10k_spread" << suffix << ": " << QString::number(*lowest, 'f', 2) << " - "
        << QString::number(*highest, 'f', 2) << "\n";
    out.flush();
    const std::shared_ptr<Database> &db = large;

    // Ageing over the large store's open threads at one fixed time: a tick that moves
    // them all to another rung, one that moves their ages a minute on the same rung
    // (ages and rungs put back between runs, untimed), then ticks that find nothing
    // to change. Each figure is the median of three runs.
    thread::Ageing ageing(*db);
    const QDateTime now = platform::dates::nowSeconds();
    std::vector<double> bare;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            platform::db::Transaction tx(*db);
            db->execute(QStringLiteral("UPDATE tThread SET nAge = nAge + 1"));
            tx.commit();
        }
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
        db->execute(QStringLiteral("UPDATE tThread SET nAge = nAge - 1"));
    }
    out << "bare_age_update_" << backend << "_ms: " << QString::number(bench::median(bare), 'f', 1)
        << "\n";
    for (const char *tick : {"moving", "age_only", "unchanged"}) {
        const QByteArray kind(tick);
        std::vector<double> times;
        thread::Ageing::Result r;
        for (int run = 0; run < 3; ++run) {
            if (kind == "moving")
                db->execute(QStringLiteral("UPDATE tThread SET nAge = 0, sState = 'Non Critical'"));
            else if (kind == "age_only")
                db->execute(QStringLiteral("UPDATE tThread SET nAge = nAge - 1"));
            QElapsedTimer timer;
            timer.start();
            {
                platform::db::Transaction tx(*db);
                r = ageing.age(now);
                tx.commit();
            }
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        out << "age_tick_" << tick << "_" << backend << "_ms: " << QString::number(times[1], 'f', 1)
            << "\n"
            << "age_tick_" << tick << "_" << backend << "_open_threads: " << r.open << "\n"
            << "age_tick_" << tick << "_" << backend << "_rows_written: " << r.written << "\n";
        out.flush();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const Sizes sizes = qEnvironmentVariableIsSet("BENCH_QUICK") ? Sizes{100, 2000, 200}
                                                                 : Sizes{1000, 100000, 10000};
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        auto sqlite = [&](const QString &name) {
            const QString path = dir.filePath(name);
            schema::createSqliteFile(path);
            auto db = std::make_shared<Database>();
            db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
            db->open();
            return db;
        };
        report(out, QStringLiteral("sqlite"), sqlite(QStringLiteral("small.db")),
               sqlite(QStringLiteral("large.db")), sizes);

        bench::BenchServer smallServer(dir.filePath(QStringLiteral("pg-small")),
                                       QStringLiteral("qvsmall"));
        std::unique_ptr<bench::BenchServer> largeServer;
        if (!smallServer.connectionText().isEmpty() &&
            qEnvironmentVariableIsEmpty("QUORVEL_BENCH_PG"))
            largeServer = std::make_unique<bench::BenchServer>(
                dir.filePath(QStringLiteral("pg-large")), QStringLiteral("qvlarge"));
        if (!smallServer.connectionText().isEmpty()) {
            auto postgres = [](const QString &text) {
                auto db = std::make_shared<Database>();
                db->setConnectionString(text);
                db->open();
                return db;
            };
            const auto small = postgres(smallServer.connectionText());
            const auto large = largeServer && !largeServer->connectionText().isEmpty()
                                   ? postgres(largeServer->connectionText())
                                   : small;
            report(out, QStringLiteral("pg"), small, large, sizes);
        } else {
            out << "threading_pg: skipped (no PostgreSQL server could be started)\n";
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_threading failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
