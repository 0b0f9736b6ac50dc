#pragma once

#include <QString>
#include <QStringList>

namespace bench {

// The PostgreSQL database a benchmark measures, with the delivered tables: the
// connection text in QUORVEL_BENCH_PG, or else a new database `name` on a
// throw-away server started in `dir` for the run. Empty when none can be had.
// With `keepData` the server's data stays in `dir` when it stops and is used
// again by the next run there, its databases included.
class BenchServer
{
public:
    BenchServer(const QString &dir, const QString &name, bool keepData = false);
    ~BenchServer();
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

    QString connectionText() const { return m_text; }

    // Another database of the same server, with the delivered tables, made if
    // missing; with QUORVEL_BENCH_PG the one database named there. Empty when
    // there is no server.
    QString database(const QString &name);

private:
    QStringList scriptArguments(const QString &action) const;

    QString m_dir;
    bool m_keep = false;
    bool m_own = false;
    QString m_text;
};

// Lets the server's own user reach a temp folder.
void openToServer(const QString &dir);

} // namespace bench
