#include "views/criteria/recordset.h"

#include "platform/core/comerror.h"
#include "platform/core/disposal.h"
#include "platform/core/turnslices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <utility>

namespace criteria {

namespace {
const QString Source = QStringLiteral("Recordset");
}

Recordset::Recordset(QStringList fields, platform::db::RowSet rows)
    : m_open(true), m_fields(std::move(fields))
{
    m_rows->count = int(rows.size());
    for (platform::db::Row &row : rows)
        m_rows->rows.append(std::move(row));
    if (m_fields.isEmpty() && !m_rows->rows.isEmpty())
        m_fields = m_rows->rows.first().columnNames();
}

Recordset::Recordset(QStringList fields, std::unique_ptr<platform::db::RowCursor> cursor)
    : m_open(true), m_fields(std::move(fields))
{
    if (m_fields.isEmpty())
        m_fields = cursor->columnNames();
    if (QCoreApplication::instance())
        m_rows->waker = std::make_unique<QObject>();
    m_rows->madeByReader = cursor->streams();
    m_rows->packs = true;
    cursor->packRows();
    m_rows->cursor = std::move(cursor);
    if (m_rows->waker)
        readSlices(m_rows);
}

void Recordset::readSlices(const std::weak_ptr<Rows> &rows)
{
    platform::TurnSlices::queue([rows] {
        const std::shared_ptr<Rows> r = rows.lock();
        if (!r || !r->cursor || r->failed)
            return false;
        const int before = int(r->held());
        bool failed = false;
        QElapsedTimer clock;
        clock.start();
        try {
            while (r->cursor && r->cursor->ready() && clock.elapsed() < SliceMs)
                r->takeReady(256);
        } catch (const platform::ComError &) {
            // Told to the reader of the missing row, when it gets there.
            failed = true;
            r->failed = true;
        }
        const bool whole = !r->cursor;
        // A copy of the handler: it may set another, or drop the last copy of the rows.
        if (r->arrived && (int(r->held()) > before || whole || failed)) {
            const RowsArrived arrived = r->arrived;
            arrived(int(r->held()), whole);
        }
        if (whole || failed || !r->cursor)
            return false;
        // Nothing more ready: the reader's thread asks for the next slice when it is.
        return r->cursor->whenReady([waker = r->waker.get(), rows] {
            QMetaObject::invokeMethod(
                waker, [rows] { readSlices(rows); }, Qt::QueuedConnection);
        });
    });
}

bool Recordset::Rows::readMore()
{
    if (packs ? cursor->takePacked(packed) : readRow())
        return true;
    count = int(held());
    cursor.reset();
    return false;
}

bool Recordset::Rows::readRow()
{
    platform::db::Row row;
    if (!cursor->next(row))
        return false;
    rows.append(std::move(row));
    return true;
}

void Recordset::Rows::readUpTo(int n)
{
    while (cursor && int(held()) < n && readMore()) {
    }
}

void Recordset::Rows::takeReady(int n)
{
    const qsizetype until = held() + n;
    while (cursor && held() < until && cursor->ready() && readMore()) {
    }
}

const platform::db::RowChunks &Recordset::rows() const
{
    Rows &r = *m_rows;
    r.readAll();
    if (r.packs)
        for (qsizetype i = r.rows.size(); i < r.packed.size(); ++i)
            r.rows.append(r.packed.at(i));
    return r.rows;
}

qint64 Recordset::heldBytes() const
{
    return m_rows->packed.heldBytes() + m_rows->rows.capacityBytes();
}

int Recordset::recordCount() const
{
    Rows &r = *m_rows;
    if (r.count < 0)
        r.count = r.cursor ? r.cursor->count() : int(r.held());
    return r.count;
}

bool Recordset::hasRow(int pos) const
{
    if (pos < int(m_rows->held()))
        return true;
    if (m_rows->count >= 0 && pos >= m_rows->count)
        return false;
    try {
        m_rows->readUpTo(pos + 1);
    } catch (const platform::ComError &) {
        // The row is told missing, with the reason, to whoever reads it.
        return true;
    }
    return pos < int(m_rows->held());
}

void Recordset::close()
{
    m_open = false;
    m_rows = std::make_shared<Rows>();
    m_pos = 0;
    m_made = {};
    m_madeAt = -1;
}

void Recordset::closeInTurns()
{
    std::shared_ptr<Rows> rows = std::exchange(m_rows, std::make_shared<Rows>());
    m_open = false;
    m_pos = 0;
    m_made = {};
    m_madeAt = -1;
    if (rows.use_count() > 1 || !QCoreApplication::instance())
        return;
    rows->cursor.reset();
    rows->arrived = {};
    rows->waker.reset();
    if (rows->held() <= platform::db::RowChunks::ChunkSize)
        return;
    // Rows a reader thread made go back to its allocator while it makes the next list's.
    if (rows->madeByReader) {
        platform::Disposal::later(std::move(rows));
        return;
    }
    // A block of the message list's rows takes about 2 ms.
    platform::TurnSlices::queue([rows = std::move(rows)] {
        QElapsedTimer clock;
        clock.start();
        do
            rows->rows.dropLastChunk();
        while (!rows->rows.isEmpty() && clock.elapsed() < SliceMs);
        return !rows->rows.isEmpty();
    });
}

void Recordset::moveNext()
{
    if (!eof())
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

int Recordset::absolutePosition() const
{
    return (bof() || eof()) ? 0 : m_pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 1 || !hasRow(position - 1))
        throw platform::ComError(3001, Source,
                                 QStringLiteral("There is no row at position %1 (the result has "
                                                "%2 rows)")
                                     .arg(position)
                                     .arg(recordCount()));
    m_pos = position - 1;
}

const platform::db::Row &Recordset::current() const
{
    if (bof() || eof())
        throw platform::ComError(3021, Source,
                                 QStringLiteral("There is no current row: the position is before "
                                                "the first or after the last row"));
    m_rows->readUpTo(m_pos + 1);
    if (m_pos >= int(m_rows->held()))
        throw platform::ComError(
            3021, Source,
            QStringLiteral("The row at position %1 could no longer be read").arg(m_pos + 1));
    if (!m_rows->packs)
        return m_rows->rows.at(m_pos);
    if (m_madeAt != m_pos) {
        m_made = m_rows->packed.at(m_pos);
        m_madeAt = m_pos;
    }
    return m_made;
}

} // namespace criteria
