#pragma once

#include "bench/benchserver.h"
#include "platform/db/database.h"

#include <QDateTime>
#include <QString>
#include <QTextStream>
#include <functional>
#include <memory>

namespace bench {

// The size of a generated mail store.
struct StoreSize
{
    int messages;
    int threads;
    int users;
};

// What a benchmark prints, flushed by the caller.
QTextStream &out();

// The moment generated stores are made at: dates are spread back from it.
extern const QDateTime StoreNow;

// The numbers 1 to n (n bound as the first value), as a statement's first part;
// the rows are made by the database, set by set, so millions go in within minutes.
QString numbersUpTo();

// `base` (a bound value) less `seconds` seconds or `days` days (SQL numbers), as a
// date-time of the dialect.
QString secondsBefore(const platform::db::Database &db, const QString &seconds);
QString daysBefore(const platform::db::Database &db, const QString &days);
// The column or expression `base` plus `seconds` seconds.
QString secondsAfter(const platform::db::Database &db, const QString &base, const QString &seconds);

// Where a benchmark's stores live. With BENCH_STORE_DIR set, they are kept there from
// one run to the next (SQLite files, and a PostgreSQL server whose data stays), so a
// store of millions of mails is generated once; otherwise they are made in `tempDir`
// and go with it. A kept store is used again only when its generation finished.
class StoreMaker
{
public:
    explicit StoreMaker(const QString &tempDir);
    ~StoreMaker();
    StoreMaker(const StoreMaker &) = delete;
    StoreMaker &operator=(const StoreMaker &) = delete;

    bool kept() const { return !m_keptDir.isEmpty(); }

    // The SQLite store `name`, filled by `fill` unless a kept one is whole.
    std::unique_ptr<platform::db::Database>
    sqlite(const QString &name, const std::function<void(platform::db::Database &)> &fill);

    // The PostgreSQL store `name` (a database of the server, or the one database named
    // by QUORVEL_BENCH_PG); null when no server can be had. `fill` starts from an
    // empty set of tables only on a new database: on a used one it must empty them.
    std::unique_ptr<platform::db::Database>
    postgres(const QString &name, const std::function<void(platform::db::Database &)> &fill);

private:
    QString m_tempDir;
    QString m_keptDir;
    std::unique_ptr<BenchServer> m_server;
};

} // namespace bench
