#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

class Database;

// Splits a schema script into statements: '--' lines are comments, a ';' at
// the end of a line ends a statement.
QStringList splitStatements(const QString &script);

// Runs every statement of the script in one transaction.
void applySchema(Database &db, const QString &script);

} // namespace platform::db
