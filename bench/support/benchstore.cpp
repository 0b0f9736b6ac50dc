#include "bench/support/benchstore.h"

#include "platform/core/comerror.h"
#include "platform/db/connectionstring.h"
#include "schema/deliveredschema.h"

#include <QDir>
#include <QFile>

namespace bench {

using platform::db::Database;
using platform::db::Dialect;

namespace {

// The row a store gets once its generation is committed: its name.
const QString MadeTable = QStringLiteral("tBenchStoreMade");

bool isMade(Database &db, const QString &name)
{
    try {
        return db
            .queryFirst(QStringLiteral("SELECT 1 FROM %1 WHERE sName = ?").arg(MadeTable), {name})
            .has_value();
    } catch (const platform::ComError &) {
        return false; // no such table: never made
    }
}

void fillOnce(Database &db, const QString &name, const std::function<void(Database &)> &fill)
{
    if (isMade(db, name)) {
        out() << "store_" << name << ": kept from an earlier run\n";
        out().flush();
        return;
    }
    db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(MadeTable));
    fill(db);
    db.execute(QStringLiteral("CREATE TABLE %1 (sName VARCHAR(100))").arg(MadeTable));
    db.execute(QStringLiteral("INSERT INTO %1 (sName) VALUES (?)").arg(MadeTable), {name});
}

} // namespace

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

const QDateTime StoreNow(QDate(2024, 6, 30), QTime(18, 0));

QString numbersUpTo()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < ?) ");
}

QString secondsBefore(const Database &db, const QString &seconds)
{
    return db.dialect() == Dialect::Sqlite
               ? QStringLiteral("datetime(?, '-' || (%1) || ' seconds')").arg(seconds)
               : QStringLiteral("CAST(? AS TIMESTAMP) - (%1) * INTERVAL '1 second'").arg(seconds);
}

QString daysBefore(const Database &db, const QString &days)
{
    return db.dialect() == Dialect::Sqlite
               ? QStringLiteral("datetime(?, '-' || (%1) || ' days')").arg(days)
               : QStringLiteral("CAST(? AS TIMESTAMP) - (%1) * INTERVAL '1 day'").arg(days);
}

QString secondsAfter(const Database &db, const QString &base, const QString &seconds)
{
    return db.dialect() == Dialect::Sqlite
               ? QStringLiteral("datetime(%1, '+' || (%2) || ' seconds')").arg(base, seconds)
               : QStringLiteral("%1 + (%2) * INTERVAL '1 second'").arg(base, seconds);
}

StoreMaker::StoreMaker(const QString &tempDir)
    : m_tempDir(tempDir), m_keptDir(qEnvironmentVariable("BENCH_STORE_DIR"))
{
    if (kept()) {
        QDir().mkpath(m_keptDir);
        openToServer(m_keptDir);
    }
}

StoreMaker::~StoreMaker() = default;

std::unique_ptr<Database> StoreMaker::sqlite(const QString &name,
                                             const std::function<void(Database &)> &fill)
{
    const QString path =
        QDir(kept() ? m_keptDir : m_tempDir).filePath(name + QStringLiteral(".db"));
    if (!QFile::exists(path))
        schema::createSqliteFile(path);
    auto db = std::make_unique<Database>();
    db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
    db->open();
    fillOnce(*db, name, fill);
    return db;
}

std::unique_ptr<Database> StoreMaker::postgres(const QString &name,
                                               const std::function<void(Database &)> &fill)
{
    if (!m_server)
        m_server =
            std::make_unique<BenchServer>(kept() ? QDir(m_keptDir).filePath(QStringLiteral("pg"))
                                                 : QDir(m_tempDir).filePath(QStringLiteral("pg")),
                                          name, kept());
    const QString text = m_server->database(name);
    if (text.isEmpty())
        return nullptr;
    auto db = std::make_unique<Database>();
    db->setConnectionString(text);
    db->open();
    fillOnce(*db, name, fill);
    return db;
}

} // namespace bench
