#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace schema {

// The schema script of the delivered database (tables, indexes, seed rows).
QString deliveredScript();

// Applies the delivered schema and its dialect steps (the text search indexes)
// to an empty database.
void createDatabase(platform::db::Database &db);

// Whether the database already holds any table of the delivered schema.
bool holdsSchema(platform::db::Database &db);

// Brings a database made by an earlier build up to the delivered schema: its
// missing tables (with their seed rows), columns and indexes, then the dialect
// steps. Existing rows are kept. Returns what was added, one line each.
QStringList catchUpDatabase(platform::db::Database &db);

// Creates a new SQLite file with the delivered schema. Throws when the file exists.
void createSqliteFile(const QString &path);

// Adds the first administrator (user 1) with its preferences row. The password
// is stored as a hash only.
void addAdministrator(platform::db::Database &db, const QString &loginName,
                      const QString &password);

} // namespace schema
