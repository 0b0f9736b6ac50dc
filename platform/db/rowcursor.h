#pragma once

#include "platform/db/row.h"
#include "platform/db/rowstream.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class ListReaders;
class PackedRows;

// The rows of one query, handed out one at a time, and their exact count.
// Streaming form: a reader thread with a connection of its own reads the rows from one
// read snapshot, a little ahead of the cursor, so neither the first rows nor the caller's
// thread wait for the whole result or for its count, and a caller that takes only the
// rows already there (`ready`) never waits for a page read at all. The count is the
// number of rows once the last has been read; asked earlier, it is counted in the same
// snapshot. The snapshot ends when the last row has been read or the cursor is closed.
// SQLite steps through its statement; PostgreSQL reads a server-side cursor page by
// page. Read-at-once form: the rows of a RowSet.
//
// With a distinct column, a row whose value there came before is skipped, and the
// count is of distinct values: a list of one row per thread read from mail rows as
// they come, where the database's own DISTINCT would read every row first. The texts of
// the date columns that read as stored date-times come as date-times, in either form.
class RowCursor
{
public:
    explicit RowCursor(RowSet rows, const QString &distinctColumn = QString(),
                       const QStringList &dateColumns = {});
    // Waits until the rows have begun; throws DbError when they cannot.
    RowCursor(std::shared_ptr<ListReaders> readers, const QString &sql, const QVariantList &params,
              const QString &distinctColumn = QString(), const QStringList &dateColumns = {});
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Throws DbError when the count cannot be read.
    int count();
    QStringList columnNames() const;
    // False after the last row; the cursor is closed then. Waits for the reader when it
    // has no row ready. Throws DbError.
    bool next(Row &row);
    // From here on the rows come packed, on the reader's thread where it reads them, and
    // are taken by takePacked() only.
    void packRows();
    // The next rows into `into`, waiting for them as next() does: the pieces the reader
    // packed, or rows that came before packRows() packed here; false after the last row.
    // Throws DbError.
    bool takePacked(PackedRows &into);
    // Whether next() can answer without waiting: a row, the end, or the failure.
    bool ready();
    // True when ready now. Otherwise `wake` is kept and called once, on the reader's
    // thread, when the cursor becomes ready; closing the cursor drops it uncalled.
    bool whenReady(std::function<void()> wake);
    void close();
    // Whether the rows come from a reader thread (and were made there).
    bool streams() const { return m_streaming; }
    // Whether that reader has read as far ahead as it may and waits for room.
    bool readerFull();

private:
    bool takeBatch();

    std::shared_ptr<ListReaders> m_readers;
    bool m_streaming = false;
    std::shared_ptr<RowStream> m_stream;
    // The batch being handed out: its rows from m_next on, or its pieces.
    RowStream::Batch m_batch;
    size_t m_next = 0;
    QSharedPointer<const Columns> m_columns;
    RowSet m_rows;
    int m_read = 0;
    int m_count = -1;
};

} // namespace platform::db
