#pragma once

#include "platform/db/row.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class QSqlQuery;

namespace platform::db {

class Database;

// The rows of one query, handed out one at a time, and their exact count.
// Streaming form: the rows come from one read snapshot of a connection the cursor
// owns, so the first rows never wait for the whole result or for its count. The count
// is the number of rows once the last has been read; asked earlier, it is counted in
// the same snapshot. The snapshot ends when the last row has been read or the cursor
// is closed. SQLite steps through its statement; PostgreSQL reads a server-side
// cursor page by page. Read-at-once form: the rows of a RowSet.
//
// With a distinct column, a row whose value there came before is skipped, and the
// count is of distinct values: a list of one row per thread read from mail rows as
// they come, where the database's own DISTINCT would read every row first.
class RowCursor
{
public:
    // Reader connections kept warm between lists (their page cache is the point).
    struct ReaderPool
    {
        static constexpr size_t kIdle = 2;
        std::vector<std::unique_ptr<Database>> idle;
    };
    // Rows a PostgreSQL cursor hands over at a time.
    static constexpr int PageRows = 200;

    explicit RowCursor(RowSet rows, const QString &distinctColumn = QString());
    // The reader goes back to `pool`, when that still exists, once the rows are read.
    RowCursor(std::unique_ptr<Database> reader, std::weak_ptr<ReaderPool> pool, const QString &sql,
              const QVariantList &params, const QString &distinctColumn = QString());
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Throws DbError when the count cannot be read.
    int count();
    QStringList columnNames() const;
    // False after the last row; the cursor is closed then. Throws DbError.
    bool next(Row &row);
    void close();

private:
    bool nextPage();
    bool nextRow(Row &row);
    bool seenBefore(const Row &row);

    std::unique_ptr<Database> m_reader;
    std::weak_ptr<ReaderPool> m_pool;
    QString m_sql;
    QVariantList m_params;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_serverCursor = false;
    QSharedPointer<const Columns> m_columns;
    RowSet m_rows;
    int m_next = 0;
    int m_read = 0;
    int m_count = -1;
    QString m_distinct;
    QSet<QString> m_seen;
};

} // namespace platform::db
