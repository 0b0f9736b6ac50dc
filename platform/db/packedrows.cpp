#include "platform/db/packedrows.h"

#include <QDateTime>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace platform::db {

namespace {

// Big enough that a block's unused end stays a small share of it.
constexpr quint32 BlockSize = 1u << 20;

// What a value is, in the byte before it.
enum Kind : quint8
{
    Invalid,
    Null, // the type's id follows
    False,
    True,
    Int, // the rest: zigzag lengths
    LongLong,
    UInt,
    ULongLong,
    Double,     // eight bytes
    Text,       // the UTF-8 length and bytes
    SharedText, // the text's number
    EmptyText,
    LocalTime, // milliseconds since the epoch
    Utc,
    OffsetTime, // the offset's seconds, then the milliseconds
    Other,      // the number of the value kept as it came
    OddRow,     // the only byte: the number of the row kept as it came
};

// The most a row's bytes take beside its texts.
constexpr qsizetype MostPerValue = 1 + 10 + 10;

char *putNumber(char *out, quint64 n)
{
    while (n >= 0x80) {
        *out++ = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

quint64 getNumber(const char *&in)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*in++);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

quint64 zigzag(qint64 n)
{
    return (quint64(n) << 1) ^ quint64(n >> 63);
}

qint64 unzigzag(quint64 n)
{
    return qint64(n >> 1) ^ -qint64(n & 1);
}

} // namespace

char *PackedRows::roomFor(qsizetype bytes)
{
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < bytes) {
        Block block;
        block.size = quint32(std::max<qsizetype>(BlockSize, bytes));
        block.bytes.reset(new char[block.size]);
        block.firstRow = size();
        m_blocks.push_back(std::move(block));
    }
    Block &block = m_blocks.back();
    return block.bytes.get() + block.used;
}

void PackedRows::append(const Row &row)
{
    if (isEmpty() && m_oddRows.isEmpty())
        m_columns = row.columns();
    qsizetype need = 1 + 10;
    if (row.columns() != m_columns) {
        char *start = roomFor(need);
        char *p = start;
        *p++ = char(OddRow);
        p = putNumber(p, quint64(m_oddRows.size()));
        m_oddRows.append(row);
        m_offsets.append(m_blocks.back().used);
        m_blocks.back().used += quint32(p - start);
        return;
    }
    const QVector<QVariant> &values = row.values();
    const int n = int(values.size());
    if (m_textColumns.size() < size_t(n))
        m_textColumns.resize(size_t(n));
    for (const QVariant &v : values) {
        need += MostPerValue;
        if (v.metaType().id() == QMetaType::QString && !v.isNull())
            need += static_cast<const QString *>(v.constData())->size() * 3;
    }
    char *start = roomFor(need);
    char *p = putNumber(start, quint64(n));
    for (int i = 0; i < n; ++i) {
        const QVariant &v = values[i];
        const int type = v.metaType().id();
        if (!v.isValid()) {
            *p++ = char(Invalid);
            continue;
        }
        if (v.isNull()) {
            *p++ = char(Null);
            p = putNumber(p, quint64(type));
            continue;
        }
        switch (type) {
        case QMetaType::Bool:
            *p++ = char(v.toBool() ? True : False);
            continue;
        case QMetaType::Int:
            *p++ = char(Int);
            p = putNumber(p, zigzag(v.toInt()));
            continue;
        case QMetaType::LongLong:
            *p++ = char(LongLong);
            p = putNumber(p, zigzag(v.toLongLong()));
            continue;
        case QMetaType::UInt:
            *p++ = char(UInt);
            p = putNumber(p, v.toUInt());
            continue;
        case QMetaType::ULongLong:
            *p++ = char(ULongLong);
            p = putNumber(p, v.toULongLong());
            continue;
        case QMetaType::Double: {
            *p++ = char(Double);
            const double d = v.toDouble();
            std::memcpy(p, &d, sizeof d);
            p += sizeof d;
            continue;
        }
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isEmpty()) {
                *p++ = char(EmptyText);
                continue;
            }
            if (const quint32 shared = m_texts.share(text, m_textColumns[size_t(i)]);
                shared != SharedTexts::None) {
                *p++ = char(SharedText);
                p = putNumber(p, shared);
                continue;
            }
            *p++ = char(Text);
            // The length goes first: the text is encoded after room for the longest one.
            char *textStart = p + 5;
            char *end = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(textStart, text);
            const auto length = quint64(end - textStart);
            char *afterLength = putNumber(p, length);
            std::memmove(afterLength, textStart, size_t(length));
            p = afterLength + length;
            continue;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid() && dt.timeSpec() != Qt::TimeZone) {
                switch (dt.timeSpec()) {
                case Qt::LocalTime:
                    *p++ = char(LocalTime);
                    break;
                case Qt::UTC:
                    *p++ = char(Utc);
                    break;
                default:
                    *p++ = char(OffsetTime);
                    p = putNumber(p, zigzag(dt.offsetFromUtc()));
                    break;
                }
                p = putNumber(p, zigzag(dt.toMSecsSinceEpoch()));
                continue;
            }
            break;
        }
        default:
            break;
        }
        *p++ = char(Other);
        p = putNumber(p, quint64(m_others.size()));
        m_others.append(v);
    }
    m_offsets.append(m_blocks.back().used);
    m_blocks.back().used += quint32(p - start);
}

QVariant PackedRows::valueAt(const char *&in) const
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
        return QVariant(m_texts.text(quint32(getNumber(in))));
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
    return m_others[qsizetype(getNumber(in))];
}

Row PackedRows::at(qsizetype i) const
{
    const auto block =
        std::prev(std::upper_bound(m_blocks.cbegin(), m_blocks.cend(), i,
                                   [](qsizetype row, const Block &b) { return row < b.firstRow; }));
    const char *in = block->bytes.get() + m_offsets[i];
    if (Kind(quint8(*in)) == OddRow) {
        ++in;
        return m_oddRows[qsizetype(getNumber(in))];
    }
    const auto n = qsizetype(getNumber(in));
    QVector<QVariant> values(n);
    for (qsizetype c = 0; c < n; ++c)
        values[c] = valueAt(in);
    return Row(m_columns, std::move(values));
}

qint64 PackedRows::heldBytes() const
{
    qint64 total = m_offsets.capacityBytes() + m_texts.heldBytes() + m_others.capacityBytes() +
                   m_oddRows.capacityBytes();
    for (const Block &block : m_blocks)
        total += block.size;
    return total;
}

} // namespace platform::db
