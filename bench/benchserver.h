#pragma once

#include <QString>

namespace bench {

// The PostgreSQL database a benchmark measures, with the delivered tables: the
// connection text in QUORVEL_BENCH_PG, or else a new database `name` on a
// throw-away server started in `dir` for the run. Empty when none can be had.
class BenchServer
{
public:
    BenchServer(const QString &dir, const QString &name);
    ~BenchServer();
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

    QString connectionText() const { return m_text; }

private:
    QString m_dir;
    bool m_own = false;
    QString m_text;
};

// Lets the server's own user reach a temp folder.
void openToServer(const QString &dir);

} // namespace bench
