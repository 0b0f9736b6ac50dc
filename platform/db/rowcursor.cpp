#include "platform/db/rowcursor.h"

#include "platform/db/dberror.h"
#include "platform/db/listreaders.h"
#include "platform/db/packedrows.h"

#include <utility>

namespace platform::db {

RowCursor::RowCursor(RowSet rows, const QString &distinctColumn, const QStringList &dateColumns)
    : m_rows(std::move(rows))
{
    if (!m_rows.isEmpty())
        m_columns = QSharedPointer<const Columns>::create(m_rows.first().columnNames());
    RepeatFilter repeats(distinctColumn);
    m_rows.removeIf([&repeats](const Row &r) { return repeats.seenBefore(r); });
    if (m_columns && !dateColumns.isEmpty()) {
        const QList<int> dates = m_columns->indexesOf(dateColumns);
        for (Row &r : m_rows)
            r.readDateTexts(dates);
    }
    m_count = int(m_rows.size());
}

RowCursor::RowCursor(std::shared_ptr<ListReaders> readers, const QString &sql,
                     const QVariantList &params, const QString &distinctColumn,
                     const QStringList &dateColumns)
    : m_readers(std::move(readers)), m_streaming(true)
{
    m_stream = m_readers->read(sql, params, distinctColumn, dateColumns);
    std::exception_ptr failure;
    {
        RowStream &s = *m_stream;
        std::unique_lock lock(s.mutex);
        s.toCursor.wait(lock, [&s] { return s.started || s.failure; });
        if (!s.started)
            failure = s.failure;
        m_columns = s.columns;
    }
    if (failure) {
        close();
        std::rethrow_exception(failure);
    }
}

RowCursor::~RowCursor()
{
    close();
}

int RowCursor::count()
{
    if (m_count >= 0)
        return m_count;
    if (!m_stream) {
        m_count = m_read;
        return m_count;
    }
    RowStream &s = *m_stream;
    std::unique_lock lock(s.mutex);
    if (!s.end && !s.failure) {
        s.countAsked = true;
        s.toReader.notify_all();
        s.toCursor.wait(lock, [&s] { return s.counted || s.countFailure || s.failure || s.end; });
    }
    if (s.counted) {
        m_count = *s.counted;
        return m_count;
    }
    if (!s.countFailure && !s.failure) {
        // Everything is read: the rows taken, those in hand and those on their way.
        m_count = m_read + int(m_batch.size - m_next) + int(s.queued);
        return m_count;
    }
    const std::exception_ptr failure = s.countFailure ? s.countFailure : s.failure;
    lock.unlock();
    std::rethrow_exception(failure);
}

QStringList RowCursor::columnNames() const
{
    return m_columns ? m_columns->names() : QStringList();
}

bool RowCursor::ready()
{
    if (!m_stream || m_next < m_batch.size)
        return true;
    std::lock_guard lock(m_stream->mutex);
    return m_stream->readyLocked();
}

bool RowCursor::readerFull()
{
    if (!m_stream)
        return false;
    std::lock_guard lock(m_stream->mutex);
    return m_stream->queued >= RowStream::MaxQueued;
}

bool RowCursor::whenReady(std::function<void()> wake)
{
    if (!m_stream || m_next < m_batch.size)
        return true;
    std::lock_guard lock(m_stream->mutex);
    if (m_stream->readyLocked())
        return true;
    m_stream->whenReady = std::move(wake);
    return false;
}

// The next batch into hand, waiting for it; false at the end. Throws the reader's failure.
bool RowCursor::takeBatch()
{
    RowStream &s = *m_stream;
    std::exception_ptr failure;
    {
        std::unique_lock lock(s.mutex);
        if (!s.readyLocked()) {
            s.cursorWaiting = true;
            s.toCursor.wait(lock, [&s] { return s.readyLocked(); });
            s.cursorWaiting = false;
        }
        if (!s.batches.empty()) {
            m_batch = std::move(s.batches.front());
            s.batches.pop_front();
            m_next = 0;
            const bool wasFull = s.queued >= RowStream::MaxQueued;
            s.queued -= m_batch.size;
            if (wasFull)
                s.toReader.notify_all();
            return true;
        }
        failure = s.failure;
    }
    // The end, or the failure after the rows that came before it.
    if (!failure && m_count < 0)
        m_count = m_read;
    close();
    if (failure)
        std::rethrow_exception(failure);
    return false;
}

// The reader leaves repeats out itself; a RowSet had them taken out when made.
bool RowCursor::next(Row &row)
{
    if (!m_streaming) {
        if (m_read >= int(m_rows.size()))
            return false;
        row = m_rows.at(m_read++);
        return true;
    }
    if (!m_stream)
        return false;
    if (m_next >= m_batch.size && !takeBatch())
        return false;
    if (!m_batch.pieces.empty())
        throw DbError(ErrorKind::Other, QStringLiteral("The rows of this list come packed"));
    row = std::move(m_batch.rows[m_next++]);
    ++m_read;
    return true;
}

void RowCursor::packRows()
{
    if (!m_stream)
        return;
    std::lock_guard lock(m_stream->mutex);
    m_stream->packs = true;
}

bool RowCursor::takePacked(PackedRows &into)
{
    if (!m_streaming) {
        if (m_read >= int(m_rows.size()))
            return false;
        into.append(m_rows.at(m_read++));
        return true;
    }
    if (!m_stream)
        return false;
    if (m_next >= m_batch.size && !takeBatch())
        return false;
    if (m_batch.pieces.empty()) {
        for (; m_next < m_batch.size; ++m_next, ++m_read)
            into.append(m_batch.rows[m_next]);
        m_batch.rows.clear();
        return true;
    }
    for (PackedPiece &piece : m_batch.pieces)
        into.append(std::move(piece));
    m_read += int(m_batch.size);
    m_next = m_batch.size;
    m_batch.pieces.clear();
    return true;
}

void RowCursor::close()
{
    if (m_stream) {
        {
            std::lock_guard lock(m_stream->mutex);
            m_stream->stop = true;
            m_stream->whenReady = {};
            m_stream->toReader.notify_all();
        }
        m_stream.reset();
        m_batch = {};
        m_next = 0;
    }
    // The last cursor of a closed database takes its readers with it.
    m_readers.reset();
}

} // namespace platform::db
