#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

class Database;

// Brings a database made by an earlier build up to a schema script written as
// schema/README.md describes (CREATE TABLE / CREATE INDEX IF NOT EXISTS and
// seed INSERTs): missing tables and indexes are created, missing columns are
// added with the script's type and default, and the seed rows of a table run
// only when that table was created just now. Existing rows are never touched,
// nothing is dropped, and every statement is taken from the script. Runs in one
// transaction. Returns what was added, one line each (empty: nothing to do).
QStringList catchUpSchema(Database &db, const QString &script);

// The column definition that ALTER TABLE ... ADD COLUMN can take for a column
// of a CREATE TABLE: name, type and default. Key and UNIQUE clauses cannot be
// added to a table that has rows and are left out, as is NOT NULL without a
// default (the rows already there have no value).
// The tables a schema script creates, in its order.
QStringList tablesOf(const QString &script);

// Whether the table is in the database (either engine; any letter case).
bool tableExists(Database &db, const QString &table);

QString addableColumnDefinition(const QString &definition);

} // namespace platform::db
