#include "platform/db/rowbatch.h"

#include "platform/db/database.h"

namespace platform::db {

namespace {

// Rows per statement. Longer lists gain little: parse time grows with the
// statement, and Qt's handling of placeholders faster than that.
constexpr qsizetype ChunkRows = 20;
constexpr qsizetype ChunkValues = 100;

QString repeated(qsizetype count, const QString &one)
{
    QStringList parts;
    for (qsizetype i = 0; i < count; ++i)
        parts << one;
    return parts.join(QStringLiteral(", "));
}

template <typename Write>
void inChunks(const QList<QVariantList> &rows, const QString &oneRow, Write write)
{
    for (qsizetype from = 0; from < rows.size(); from += ChunkRows) {
        const qsizetype n = qMin(ChunkRows, rows.size() - from);
        QVariantList values;
        for (qsizetype i = from; i < from + n; ++i)
            values << rows.at(i);
        write(repeated(n, oneRow), values);
    }
}

} // namespace

RowSet RowBatch::selectIn(Database &db, const QString &sql, const QVariantList &values)
{
    RowSet rows;
    for (qsizetype from = 0; from < values.size(); from += ChunkValues) {
        const QVariantList chunk = values.mid(from, ChunkValues);
        rows << db.query(sql.arg(repeated(chunk.size(), QStringLiteral("?"))), chunk);
    }
    return rows;
}

void RowBatch::insert(Database &db, const QString &table, const QStringList &columns,
                      const QList<QVariantList> &rows)
{
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(table, columns.join(QStringLiteral(", ")));
    const QString oneRow =
        QLatin1Char('(') + repeated(columns.size(), QStringLiteral("?")) + QLatin1Char(')');
    inChunks(rows, oneRow, [&](const QString &tuples, const QVariantList &values) {
        db.execute(head + tuples, values);
    });
}

int RowBatch::update(Database &db, const QString &table, const QStringList &columns,
                     const QStringList &types, const QList<QVariantList> &rows,
                     const QString &condition)
{
    // VALUES names its columns column1, column2, ... on both engines; the
    // casts give PostgreSQL the types that bare parameters lack there.
    QStringList sets, casts;
    for (qsizetype i = 1; i < columns.size(); ++i)
        sets << QStringLiteral("%1 = v.column%2").arg(columns.at(i)).arg(i + 1);
    for (const QString &type : types)
        casts << QStringLiteral("CAST(? AS %1)").arg(type);
    const QString head = QStringLiteral("UPDATE %1 SET %2 FROM (VALUES ")
                             .arg(table, sets.join(QStringLiteral(", ")));
    QString tail = QStringLiteral(") AS v WHERE %1.%2 = v.column1").arg(table, columns.first());
    if (!condition.isEmpty())
        tail += QStringLiteral(" AND ") + condition;
    const QString oneRow = QLatin1Char('(') + casts.join(QStringLiteral(", ")) + QLatin1Char(')');
    int changed = 0;
    inChunks(rows, oneRow, [&](const QString &tuples, const QVariantList &values) {
        changed += db.execute(head + tuples + tail, values);
    });
    return changed;
}

} // namespace platform::db
