// Draws per second of the named counters on SQLite and PostgreSQL, one
// connection drawing in a loop, with and without an enclosing transaction.
// PostgreSQL: the database named by QUORVEL_BENCH_PG (a connection text of an
// empty database), or else a throw-away server started for the run.
#include "bench/benchserver.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using platform::db::Database;

namespace {

double drawsPerSecond(Database &db, int draws, bool inTransaction)
{
    QElapsedTimer t;
    t.start();
    if (inTransaction) {
        platform::db::Transaction tx(db);
        for (int i = 0; i < draws; ++i)
            platform::db::NextAutoNumber(QStringLiteral("Bench"), db);
        tx.commit();
    } else {
        for (int i = 0; i < draws; ++i)
            platform::db::NextAutoNumber(QStringLiteral("Bench"), db);
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    return draws / (s > 0 ? s : 1e-9);
}

void report(QTextStream &out, const QString &backend, Database &db, int draws)
{
    out << "counters_" << backend
        << "_autocommit_draws_per_s: " << qRound(drawsPerSecond(db, draws, false)) << "\n";
    out << "counters_" << backend
        << "_in_transaction_draws_per_s: " << qRound(drawsPerSecond(db, draws * 10, true)) << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int draws = qEnvironmentVariableIsSet("BENCH_QUICK") ? 200 : 2000;
    try {
        QTemporaryDir dir;
        // The server runs as its own user, which must reach the folder.
        bench::openToServer(dir.path());
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        schema::createSqliteFile(path);
        Database db;
        db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
        db.open();
        report(out, QStringLiteral("sqlite"), db, draws);

        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvbench"));
        if (!server.connectionText().isEmpty()) {
            Database pdb;
            pdb.setConnectionString(server.connectionText());
            pdb.open();
            report(out, QStringLiteral("pg"), pdb, draws);
        } else {
            out << "counters_pg: skipped (no PostgreSQL server could be started)\n";
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_counters failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
