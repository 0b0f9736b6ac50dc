#pragma once

#include "platform/core/chunkedvector.h"
#include "platform/db/row.h"
#include "platform/db/rowpacker.h"

#include <QSharedPointer>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::db {

// The rows of one long result, packed: numbers as the few bytes they need, date-times
// as their instant, short texts that repeat once for all rows, other texts as UTF-8,
// in large blocks. A row is made again as it was (values, types and nulls) when read.
// Rows with other columns than the first row's, and values of other kinds, are kept as
// they came. Rows are packed here (append a row) or by a RowPacker on the thread that
// reads them (append its pieces, in the order it gave them); the rows of one packer
// come after those of another, never between them.
class PackedRows
{
public:
    void append(const Row &row);
    void append(PackedPiece piece);
    qsizetype size() const { return m_offsets.size(); }
    bool isEmpty() const { return m_offsets.isEmpty(); }
    Row at(qsizetype i) const;
    // Bytes held for the rows.
    qint64 heldBytes() const;

private:
    struct Block
    {
        std::shared_ptr<char[]> bytes;
        quint32 size = 0;
        qsizetype firstRow = 0;
        QSharedPointer<const Columns> columns;
        // Where the packer's texts, values and rows numbered 0 are held here.
        qsizetype textBase = 0;
        qsizetype otherBase = 0;
        qsizetype oddRowBase = 0;
    };
    QVariant valueAt(const char *&in, const Block &block) const;

    std::vector<Block> m_blocks;
    // Where each row starts in its block.
    ChunkedVector<quint32> m_offsets;
    ChunkedVector<QString> m_texts;
    ChunkedVector<QVariant> m_others;
    ChunkedVector<Row> m_oddRows;
    // Packs the rows appended whole; made for the first.
    std::unique_ptr<RowPacker> m_packer;
};

} // namespace platform::db
