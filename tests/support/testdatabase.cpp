#include "tests/support/testdatabase.h"

#include "platform/security/passwordhash.h"
#include "schema/deliveredschema.h"
#include "tests/support/peerinfo.h"

#include <QTest>

namespace testsupport {

using platform::db::ConnectionString;
using platform::db::Database;
using platform::db::Row;

namespace {

QString pgText(const QString &database)
{
    const auto info = readPeerInfo("QUORVEL_PG_INFO");
    return ConnectionString::postgres(info.value(QStringLiteral("host")),
                                      info.value(QStringLiteral("port")).toInt(),
                                      info.value(QStringLiteral("user")), database)
        .toString();
}

} // namespace

QString postgresAdminText()
{
    return pgText(QStringLiteral("postgres"));
}

bool TestDatabase::onPostgres()
{
    return qEnvironmentVariable("QUORVEL_TEST_BACKEND") == QLatin1String("pg");
}

QString TestDatabase::backendName()
{
    return onPostgres() ? QStringLiteral("pg") : QStringLiteral("sqlite");
}

TestDatabase::TestDatabase()
{
    if (!m_dir.isValid())
        qFatal("Cannot make a temp folder");
    if (onPostgres()) {
        m_pgName = QStringLiteral("qvtest_") + platform::security::randomToken(6);
        Database admin;
        admin.setConnectionString(postgresAdminText());
        admin.open();
        admin.execute(QStringLiteral("CREATE DATABASE ") + m_pgName);
        m_text = pgText(m_pgName);
        m_db = std::make_shared<Database>();
        m_db->setConnectionString(m_text);
        m_db->open();
        schema::createDatabase(*m_db);
    } else {
        const QString path = m_dir.filePath(QStringLiteral("quorvel.db"));
        schema::createSqliteFile(path);
        m_text = ConnectionString::sqliteFile(path).toString();
        m_db = std::make_shared<Database>();
        m_db->setConnectionString(m_text);
        m_db->open();
    }
}

TestDatabase::TestDatabase(std::shared_ptr<Database> kept)
    : m_text(kept->connectionString()), m_kept(true), m_db(std::move(kept))
{
    if (!m_dir.isValid())
        qFatal("Cannot make a temp folder");
}

TestDatabase::~TestDatabase()
{
    if (m_kept)
        return;
    m_db->close();
    m_db.reset();
    if (!m_pgName.isEmpty()) {
        try {
            Database admin;
            admin.setConnectionString(postgresAdminText());
            admin.open();
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName +
                          QStringLiteral(" WITH (FORCE)"));
        } catch (const platform::ComError &e) {
            qWarning("Could not drop the test database: %s", qPrintable(e.description()));
        }
    }
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    auto db = std::make_unique<Database>();
    db->setConnectionString(m_text);
    db->open();
    return db;
}

QString TestDatabase::tempPath(const QString &name) const
{
    return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
}

Row firstRow(Database &db, const QString &sql, const QVariantList &params)
{
    if (std::optional<Row> row = db.queryFirst(sql, params))
        return *row;
    QTest::qFail(qPrintable(QStringLiteral("No row came back from: ") + sql), __FILE__, __LINE__);
    // One row of nulls under the query's own column names.
    const std::optional<Row> nulls =
        db.queryFirst(QStringLiteral("SELECT q.* FROM (SELECT 1 AS one) AS d LEFT JOIN (") + sql +
                          QStringLiteral(") AS q ON 1 = 1"),
                      params);
    return nulls.value_or(Row());
}

} // namespace testsupport
