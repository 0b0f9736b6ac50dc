#pragma once

#include "platform/db/row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform::db {

class Database;

// Reads and writes many rows of one shape with few statements. Preparing a
// statement costs about as much as all the other work for one mail, so a
// mail pass reads what its batch needs up front and writes what it
// decided at its end.
class RowBatch
{
public:
    // Runs `sql`, whose "%1" stands for a list of placeholders, once per chunk
    // of `values`, and returns all rows. Rows of one chunk keep the statement's
    // order.
    static RowSet selectIn(Database &db, const QString &sql, const QVariantList &values);
    // INSERT INTO table (columns) VALUES (...), (...), ...
    static void insert(Database &db, const QString &table, const QStringList &columns,
                       const QList<QVariantList> &rows);
    // `columns` are the key and then the columns to set, `types` their SQL
    // types ("INTEGER", "TEXT"); each row holds one value for each. The rows
    // whose key has a row's first value, and that meet `condition` when one is
    // given, get the others. Returns the number of rows changed.
    static int update(Database &db, const QString &table, const QStringList &columns,
                      const QStringList &types, const QList<QVariantList> &rows,
                      const QString &condition = QString());
};

} // namespace platform::db
