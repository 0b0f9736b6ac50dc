#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh database with the delivered schema, for one test: an SQLite file in
// a temp folder, or a new database on the test PostgreSQL server when the test
// runs as its _pg variant. Removed again at the end.
class TestDatabase
{
public:
    TestDatabase();
    // A database the test did not make (a benchmark's kept store): used as it is and
    // left in place at the end.
    explicit TestDatabase(std::shared_ptr<platform::db::Database> kept);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    static bool onPostgres();
    static QString backendName();

    // The connection this test works on.
    platform::db::Database &db() { return *m_db; }
    std::shared_ptr<platform::db::Database> shared() { return m_db; }
    // Another connection to the same database, as a second program would hold.
    std::unique_ptr<platform::db::Database> openAnother() const;
    QString connectionText() const { return m_text; }
    // A folder that lives as long as the database.
    QString tempPath(const QString &name = QString()) const;

private:
    QTemporaryDir m_dir;
    QString m_text;
    QString m_pgName;
    bool m_kept = false;
    std::shared_ptr<platform::db::Database> m_db;
};

// Connection text of the test PostgreSQL server's maintenance database.
QString postgresAdminText();

// The first row of a query that a test expects to give one. A query that gives
// none fails the running test, and the row given instead holds a null in each
// of the query's columns, so the reads that follow stay defined.
platform::db::Row firstRow(platform::db::Database &db, const QString &sql,
                           const QVariantList &params = {});

} // namespace testsupport
