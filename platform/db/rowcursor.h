#pragma once

#include "platform/db/row.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class QSqlQuery;

namespace platform::db {

class Database;

// The rows of one query, handed out one at a time, and their exact count.
// Streaming form: the count and the rows come from one read snapshot of a
// connection the cursor owns; the snapshot ends when the last row has been
// read or the cursor is closed. Read-at-once form: the rows of a RowSet.
class RowCursor
{
public:
    // Reader connections kept warm between lists (their page cache is the point).
    struct ReaderPool
    {
        static constexpr size_t kIdle = 2;
        std::vector<std::unique_ptr<Database>> idle;
    };

    explicit RowCursor(RowSet rows);
    // The reader goes back to `pool`, when that still exists, once the rows are read.
    RowCursor(std::unique_ptr<Database> reader, std::weak_ptr<ReaderPool> pool, const QString &sql,
              const QVariantList &params);
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    int count() const { return m_count; }
    QStringList columnNames() const;
    // False after the last row; the cursor is closed then. Throws DbError.
    bool next(Row &row);
    void close();

private:
    std::unique_ptr<Database> m_reader;
    std::weak_ptr<ReaderPool> m_pool;
    std::unique_ptr<QSqlQuery> m_query;
    QSharedPointer<const Columns> m_columns;
    RowSet m_rows;
    int m_next = 0;
    int m_count = 0;
};

} // namespace platform::db
