#pragma once

#include "platform/db/packedrows.h"
#include "platform/db/row.h"
#include "platform/db/rowchunks.h"
#include "platform/db/rowcursor.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>
#include <memory>

namespace criteria {

// The rows of a folder, view or search as the client reads them: a
// read-only snapshot with a current row that the caller moves through. A
// default-made one is not open: what a failed query leaves the caller with.
//
// Made from a cursor, its rows are read as the caller moves to them, and the
// rest taken in slices on the event loop as the cursor's reader thread brings
// them, each slice holding it a few milliseconds and never waiting for a page,
// so a list shows its first rows without waiting for the whole folder or for
// its count, and its window never freezes while the rest arrives. The count is
// exact: the rows' number once all are read, or counted in their snapshot when
// asked before. Rows read from a cursor are kept packed (a long list's rows
// would take several times the memory as they came) and made again when read:
// the row current() gives stays the same until the next call of current() on
// the same copy. Copies share the rows read so far and keep positions of their
// own.
class Recordset
{
public:
    Recordset() = default;
    // `fields` names the columns as the suite spells them (PostgreSQL reports
    // them in lower case) and even when there are no rows; empty: the rows' own.
    Recordset(QStringList fields, platform::db::RowSet rows);
    Recordset(QStringList fields, std::unique_ptr<platform::db::RowCursor> cursor);

    bool isOpen() const { return m_open; }
    int State() const { return m_open ? 1 : 0; }
    void close();
    // Closes as close() does; where this was the rows' last copy, a list still being
    // read stops here, and a long list's rows are freed on a thread of their own when
    // its reader thread made them, else some blocks at a time in later turns of the
    // event loop, so that leaving a long list never holds its window.
    void closeInTurns();

    const QStringList &fields() const { return m_fields; }
    // Every row, reading the rest at once; rows read from a cursor are made again
    // for it, so it is for short lists.
    const platform::db::RowChunks &rows() const;
    // The rows read so far, and whether that is all of them; neither reads.
    int rowsRead() const { return int(m_rows->held()); }
    // Bytes held for the rows read so far.
    qint64 heldBytes() const;
    bool isWhole() const { return !m_rows->cursor; }
    // Whether rows are still read on the event loop: false once whole or failed.
    bool isReading() const { return m_rows->cursor && !m_rows->failed; }
    // Called on the event loop after each slice that added rows, and once when
    // the last row is in (`whole`) or the rest could not be read (no call comes
    // after that one, and reading the next row throws the reason); replaces the
    // one set before, for every copy.
    using RowsArrived = std::function<void(int rowsRead, bool whole)>;
    void onRowsArrived(RowsArrived handler) const { m_rows->arrived = std::move(handler); }
    // Throws ComError when the rows cannot be counted.
    int recordCount() const;

    // Before the first row / after the last one; both when there are no rows.
    bool bof() const { return m_pos < 0 || !hasRow(0); }
    bool eof() const { return m_pos < 0 ? !hasRow(0) : !hasRow(m_pos); }
    void moveFirst() { m_pos = 0; }
    void moveNext();
    void movePrevious();
    void moveLast() { m_pos = recordCount() - 1; }

    // 1-based position of the current row; 0 when there is none.
    int absolutePosition() const;
    // Out of range positions throw ComError.
    void setAbsolutePosition(int position);

    // The current row; throws ComError at bof or eof.
    const platform::db::Row &current() const;
    QVariant value(const QString &field) const { return current().value(field); }

private:
    struct Rows
    {
        // Where the reader's word that more rows are ready is handled: this thread.
        // Made before the cursor, so it goes after it.
        std::unique_ptr<QObject> waker;
        // The rows handed over at once, or those of a cursor made again by rows().
        platform::db::RowChunks rows;
        // The rows of a cursor.
        platform::db::PackedRows packed;
        bool packs = false;
        std::unique_ptr<platform::db::RowCursor> cursor;
        int count = -1; // not known yet
        RowsArrived arrived;
        bool failed = false;       // the slices stopped at an error
        bool madeByReader = false; // the rows were packed on the cursor's reader thread
        qsizetype held() const { return packs ? packed.size() : rows.size(); }
        // Reads the cursor's next rows (packed: a batch of them); false, the cursor gone,
        // after the last.
        bool readMore();
        bool readRow();
        // Reads rows until `n` are there or the cursor is done.
        void readUpTo(int n);
        // Takes up to `n` of the rows the cursor has ready, never waiting for more.
        void takeReady(int n);
        void readAll() { readUpTo(std::numeric_limits<int>::max()); }
    };
    // Takes the rows there are for about `SliceMs`, then lets the event loop run
    // before the next slice; with none ready, the slices wait for the reader's word.
    static constexpr int SliceMs = 8;
    static void readSlices(const std::weak_ptr<Rows> &rows);

    // Whether there is a row at 0-based position `pos`, reading up to it.
    bool hasRow(int pos) const;

    bool m_open = false;
    QStringList m_fields;
    std::shared_ptr<Rows> m_rows = std::make_shared<Rows>();
    int m_pos = 0;
    // The packed row last made for current(), and its position.
    mutable platform::db::Row m_made;
    mutable int m_madeAt = -1;
};

} // namespace criteria
