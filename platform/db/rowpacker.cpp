#include "platform/db/rowpacker.h"

#include "platform/db/packedformat.h"

#include <QDateTime>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace platform::db {

using namespace packed;

namespace {

// The most a row's bytes take beside its texts.
constexpr qsizetype MostPerValue = 1 + 10 + 10;

} // namespace

// The piece of the block being written ends: what it holds goes with it, texts included.
void RowPacker::closePiece()
{
    if (!m_piece.offsets.empty() || m_textsHanded < quint32(m_texts.size())) {
        m_piece.block = m_block;
        m_piece.blockSize = m_blockSize;
        m_piece.firstText = m_textsHanded;
        for (auto n = qsizetype(m_textsHanded); n < m_texts.size(); ++n)
            m_piece.texts.push_back(m_texts.text(quint32(n)));
        m_textsHanded = quint32(m_texts.size());
        m_done.push_back(std::exchange(m_piece, {}));
    }
    m_piece.columns = m_columns;
    m_piece.firstOther = m_others;
    m_piece.firstOddRow = m_oddRows;
}

char *RowPacker::roomFor(qsizetype bytes)
{
    if (!m_block || m_blockSize - m_used < bytes) {
        closePiece();
        m_blockSize = quint32(std::max<qsizetype>(BlockSize, bytes));
        m_block.reset(new char[m_blockSize]);
        m_used = 0;
    }
    return m_block.get() + m_used;
}

std::vector<PackedPiece> RowPacker::take()
{
    closePiece();
    return std::exchange(m_done, {});
}

void RowPacker::append(const Row &row)
{
    if (!m_begun) {
        m_begun = true;
        m_columns = row.columns();
        m_piece.columns = m_columns;
    }
    qsizetype need = 1 + 10;
    if (row.columns() != m_columns) {
        char *start = roomFor(need);
        char *p = start;
        *p++ = char(OddRow);
        p = putNumber(p, m_oddRows++);
        m_piece.oddRows.push_back(row);
        m_piece.offsets.push_back(m_used);
        m_used += quint32(p - start);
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
        p = putNumber(p, m_others++);
        m_piece.others.push_back(v);
    }
    m_piece.offsets.push_back(m_used);
    m_used += quint32(p - start);
}

} // namespace platform::db
