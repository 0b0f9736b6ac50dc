// Draws per second of the named counters on SQLite and PostgreSQL, one
// connection drawing in a loop, with and without an enclosing transaction.
// PostgreSQL: the database named by QUORVEL_BENCH_PG (a connection text of an
// empty database), or else a throw-away server started for the run.
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

// Starts the test suite's throw-away PostgreSQL server; empty text when it cannot.
QString startServer(const QString &dir)
{
    const QString script = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/pg-server.sh");
    if (QProcess::execute(script, {QStringLiteral("start"), dir}) != 0)
        return QString();
    QFile f(dir + QStringLiteral("/info"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString host, port, user;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString l = QString::fromUtf8(line);
        const QString v = l.section(QLatin1Char('='), 1);
        if (l.startsWith(QLatin1String("host=")))
            host = v;
        else if (l.startsWith(QLatin1String("port=")))
            port = v;
        else if (l.startsWith(QLatin1String("user=")))
            user = v;
    }
    Database admin;
    admin.setConnectionString(platform::db::ConnectionString::postgres(host, port.toInt(), user,
                                                                       QStringLiteral("postgres"))
                                  .toString());
    admin.open();
    admin.execute(QStringLiteral("CREATE DATABASE qvbench"));
    const QString text = platform::db::ConnectionString::postgres(host, port.toInt(), user,
                                                                  QStringLiteral("qvbench"))
                             .toString();
    Database db;
    db.setConnectionString(text);
    db.open();
    schema::createDatabase(db);
    return text;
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
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ExeGroup |
                                              QFileDevice::ReadGroup);
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        schema::createSqliteFile(path);
        Database db;
        db.setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
        db.open();
        report(out, QStringLiteral("sqlite"), db, draws);

        QString pg = qEnvironmentVariable("QUORVEL_BENCH_PG");
        const QString serverDir = dir.filePath(QStringLiteral("pg"));
        const bool ownServer = pg.isEmpty();
        if (ownServer)
            pg = startServer(serverDir);
        if (!pg.isEmpty()) {
            {
                Database pdb;
                pdb.setConnectionString(pg);
                pdb.open();
                report(out, QStringLiteral("pg"), pdb, draws);
            }
        } else {
            out << "counters_pg: skipped (no PostgreSQL server could be started)\n";
        }
        if (ownServer)
            QProcess::execute(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/pg-server.sh"),
                              {QStringLiteral("stop"), serverDir});
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_counters failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
