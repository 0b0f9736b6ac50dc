#pragma once

#include "platform/core/sharedtexts.h"
#include "platform/db/row.h"

#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::db {

// Rows packed into one block since the last hand-over, with the shared texts, odd
// values and odd rows first seen in them, each numbered by its packer from 0 on. The
// block is shared: the packer goes on writing after these rows while their reader
// reads them.
struct PackedPiece
{
    std::shared_ptr<char[]> block;
    quint32 blockSize = 0;
    // Where each row starts in the block.
    std::vector<quint32> offsets;
    // The packer's first row's columns; a row with others is an odd row.
    QSharedPointer<const Columns> columns;
    quint32 firstText = 0;
    std::vector<QString> texts;
    quint32 firstOther = 0;
    std::vector<QVariant> others;
    quint32 firstOddRow = 0;
    std::vector<Row> oddRows;

    qsizetype size() const { return qsizetype(offsets.size()); }
};

// Packs rows as PackedRows keeps them (numbers as the few bytes they need, date-times
// as their instant, short texts that repeat once for all rows, other texts as UTF-8),
// on the thread that reads them; PackedRows takes the pieces, in order, on another.
class RowPacker
{
public:
    RowPacker() = default;
    RowPacker(const RowPacker &) = delete;
    RowPacker &operator=(const RowPacker &) = delete;

    void append(const Row &row);
    // The rows packed since the last call, one piece for each block they went into.
    std::vector<PackedPiece> take();

private:
    char *roomFor(qsizetype bytes);
    void closePiece();

    QSharedPointer<const Columns> m_columns;
    bool m_begun = false;
    std::shared_ptr<char[]> m_block;
    quint32 m_blockSize = 0;
    quint32 m_used = 0;
    PackedPiece m_piece;
    std::vector<PackedPiece> m_done;
    SharedTexts m_texts;
    std::vector<SharedTexts::Column> m_textColumns;
    quint32 m_textsHanded = 0;
    quint32 m_others = 0;
    quint32 m_oddRows = 0;
};

} // namespace platform::db
