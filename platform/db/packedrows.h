#pragma once

#include "platform/core/chunkedvector.h"
#include "platform/core/sharedtexts.h"
#include "platform/db/row.h"

#include <QSharedPointer>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::db {

// The rows of one long result, packed: numbers as the few bytes they need, date-times
// as their instant, short texts that repeat once for all rows, other texts as UTF-8,
// in large blocks. A row is made again as it was (values, types and nulls) when read.
// Rows with other columns than the first row's, and values of other kinds, are kept as
// they came.
class PackedRows
{
public:
    void append(const Row &row);
    qsizetype size() const { return m_offsets.size(); }
    bool isEmpty() const { return m_offsets.isEmpty(); }
    Row at(qsizetype i) const;
    // Bytes held for the rows.
    qint64 heldBytes() const;

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        quint32 size = 0;
        quint32 used = 0;
        qsizetype firstRow = 0;
    };
    char *roomFor(qsizetype bytes);
    QVariant valueAt(const char *&in) const;

    QSharedPointer<const Columns> m_columns;
    std::vector<Block> m_blocks;
    // Where each row starts in its block.
    ChunkedVector<quint32> m_offsets;
    SharedTexts m_texts;
    std::vector<SharedTexts::Column> m_textColumns;
    ChunkedVector<QVariant> m_others;
    ChunkedVector<Row> m_oddRows;
};

} // namespace platform::db
