#include "platform/db/packedrows.h"

#include "platform/db/packedformat.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace platform::db {

using namespace packed;

void PackedRows::append(const Row &row)
{
    if (!m_packer)
        m_packer = std::make_unique<RowPacker>();
    m_packer->append(row);
    for (PackedPiece &piece : m_packer->take())
        append(std::move(piece));
}

void PackedRows::append(PackedPiece piece)
{
    if (m_blocks.empty() || m_blocks.back().bytes != piece.block) {
        Block block;
        block.bytes = std::move(piece.block);
        block.size = piece.blockSize;
        block.firstRow = size();
        block.columns = std::move(piece.columns);
        block.textBase = m_texts.size() - qsizetype(piece.firstText);
        block.otherBase = m_others.size() - qsizetype(piece.firstOther);
        block.oddRowBase = m_oddRows.size() - qsizetype(piece.firstOddRow);
        m_blocks.push_back(std::move(block));
    }
    for (QString &text : piece.texts)
        m_texts.append(std::move(text));
    for (QVariant &value : piece.others)
        m_others.append(std::move(value));
    for (Row &row : piece.oddRows)
        m_oddRows.append(std::move(row));
    for (const quint32 offset : piece.offsets)
        m_offsets.append(offset);
}

QVariant PackedRows::valueAt(const char *&in, const Block &block) const
{
    const auto kind = Kind(quint8(*in++));
    switch (kind) {
    case Invalid:
        return QVariant();
    case Null:
        return QVariant(QMetaType(int(getNumber(in))));
    case False:
        return QVariant(false);
    case True:
        return QVariant(true);
    case Int:
        return QVariant(int(unzigzag(getNumber(in))));
    case LongLong:
        return QVariant(qlonglong(unzigzag(getNumber(in))));
    case UInt:
        return QVariant(uint(getNumber(in)));
    case ULongLong:
        return QVariant(qulonglong(getNumber(in)));
    case Double: {
        double d = 0;
        std::memcpy(&d, in, sizeof d);
        in += sizeof d;
        return QVariant(d);
    }
    case Text: {
        const auto length = qsizetype(getNumber(in));
        const char *text = in;
        in += length;
        return QVariant(QString::fromUtf8(text, length));
    }
    case SharedText:
        return QVariant(m_texts[block.textBase + qsizetype(getNumber(in))]);
    case EmptyText:
        return QVariant(QString(QLatin1String("")));
    case LocalTime:
        return QVariant(QDateTime::fromMSecsSinceEpoch(unzigzag(getNumber(in)), Qt::LocalTime));
    case Utc:
        return QVariant(QDateTime::fromMSecsSinceEpoch(unzigzag(getNumber(in)), Qt::UTC));
    case OffsetTime: {
        const int offset = int(unzigzag(getNumber(in)));
        return QVariant(
            QDateTime::fromMSecsSinceEpoch(unzigzag(getNumber(in)), Qt::OffsetFromUTC, offset));
    }
    case Other:
    case OddRow:
        break;
    }
    return m_others[block.otherBase + qsizetype(getNumber(in))];
}

Row PackedRows::at(qsizetype i) const
{
    const auto block =
        std::prev(std::upper_bound(m_blocks.cbegin(), m_blocks.cend(), i,
                                   [](qsizetype row, const Block &b) { return row < b.firstRow; }));
    const char *in = block->bytes.get() + m_offsets[i];
    if (Kind(quint8(*in)) == OddRow) {
        ++in;
        return m_oddRows[block->oddRowBase + qsizetype(getNumber(in))];
    }
    const auto n = qsizetype(getNumber(in));
    QVector<QVariant> values(n);
    for (qsizetype c = 0; c < n; ++c)
        values[c] = valueAt(in, *block);
    return Row(block->columns, std::move(values));
}

qint64 PackedRows::heldBytes() const
{
    qint64 total = m_offsets.capacityBytes() + m_texts.capacityBytes() + m_others.capacityBytes() +
                   m_oddRows.capacityBytes();
    for (qsizetype n = 0; n < m_texts.size(); ++n)
        total += 16 + qint64(m_texts[n].capacity()) * 2;
    for (const Block &block : m_blocks)
        total += block.size;
    return total;
}

} // namespace platform::db
