// Threading speed: a batch of staged mails (half from new senders, half
// replies of known customers to a mail sent to them) threaded into a small
// store and into a large one, on SQLite and PostgreSQL, inside a transaction
// as the mail server runs it (the commit is not timed); the large store must
// cost little more per mail than the small one (indexed look-ups only). Then
// an ageing tick over the large store's open threads: moving them all to another
// rung, moving only their ages (every other tick of a running server), and when
// no thread changes, which must write no row.
// PostgreSQL: as bench_counters (QUORVEL_BENCH_PG or a throw-away server).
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

// Half new senders, half replies spread over the store's customers.
void stageBatch(Database &db, int batch, int threads)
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
            const int customer = 1 + int(qint64(i) * threads / batch);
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

// Seconds per mail of threading the staged batch: the best of three runs,
// each rolled back so the next finds the same store.
double threadBatch(const std::shared_ptr<Database> &db, int batch)
{
    thread::Cls_Thread t;
    t.Connect(db);
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        platform::db::Transaction tx(*db);
        if (!t.Thread(QStringLiteral("Inwards")))
            throw platform::ComError(1, QStringLiteral("bench_threading"), t.lastError());
        const double s = double(timer.nsecsElapsed()) / 1e9 / batch;
        tx.rollback();
        if (run == 0 || s < best)
            best = s;
    }
    return best;
}

void report(QTextStream &out, const QString &backend, const std::shared_ptr<Database> &db,
            const Sizes &sizes)
{
    buildStore(*db, sizes.smallThreads);
    stageBatch(*db, sizes.batch, sizes.smallThreads);
    const double small = threadBatch(db, sizes.batch);
    buildStore(*db, sizes.largeThreads);
    stageBatch(*db, sizes.batch, sizes.largeThreads);
    const double large = threadBatch(db, sizes.batch);
    out << "store_small_messages: " << sizes.smallThreads * MailsPerThread << "\n"
        << "store_large_messages: " << sizes.largeThreads * MailsPerThread << "\n"
        << "mails_per_s_" << backend << ": " << qRound(1.0 / small) << "\n"
        << "mails_per_s_" << backend << "_large: " << qRound(1.0 / large) << "\n"
        << "ratio_1m_vs_10k" << (backend == QLatin1String("sqlite") ? "" : "_" + backend) << ": "
        << QString::number(large / small, 'f', 2) << "\n";
    out.flush();

    // Ageing over the large store's open threads at one fixed time: a tick that moves
    // them all to another rung, one that moves their ages a minute on the same rung
    // (ages and rungs put back between runs, untimed), then ticks that find nothing
    // to change. Each figure is the median of three runs.
    thread::Ageing ageing(*db);
    const QDateTime now = platform::dates::nowSeconds();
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
                                                                 : Sizes{1000, 100000, 1000};
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        schema::createSqliteFile(path);
        auto db = std::make_shared<Database>();
        db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
        db->open();
        report(out, QStringLiteral("sqlite"), db, sizes);
        db.reset();

        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvbench"));
        if (!server.connectionText().isEmpty()) {
            auto pdb = std::make_shared<Database>();
            pdb->setConnectionString(server.connectionText());
            pdb->open();
            report(out, QStringLiteral("pg"), pdb, sizes);
        } else {
            out << "threading_pg: skipped (no PostgreSQL server could be started)\n";
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_threading failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
