#include "controls/flatlist/listitemsmodel.h"

#include "controls/flatlist/listerrors.h"
#include "platform/core/turnslices.h"
#include "platform/style/plaintip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QSet>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace rowlane {

namespace {

// Big enough that the ends left unused stay a small share of the texts.
constexpr quint32 BlockSize = 1u << 20;
// How long one page of encoding may hold the event loop.
constexpr int EncodeSliceMs = 5;

// A row is written as: cell count, key length, key, then each cell's length and bytes;
// counts and lengths take one byte below 128.
char *putLength(char *out, quint32 n)
{
    while (n >= 0x80) {
        *out++ = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

const char *getLength(const char *in, quint32 &n)
{
    n = 0;
    int shift = 0;
    for (;;) {
        const auto byte = quint8(*in++);
        n |= quint32(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return in;
        shift += 7;
    }
}

// The most a text can take: its UTF-8 bytes and the length in front.
qsizetype roomFor(const QString &text)
{
    return text.size() * 3 + 5;
}

// The text's UTF-8 bytes after their length, shifted left by `shift` to leave room for
// flags below it.
char *putText(char *out, const QString &text, int shift = 0)
{
    // The length goes first, so the text is encoded after room for the longest length.
    char tmp[5];
    QStringEncoder encoder(QStringEncoder::Utf8);
    char *textStart = out + 5;
    char *end = encoder.appendToBuffer(textStart, text);
    const auto n = quint32(end - textStart);
    char *afterLength = putLength(tmp, n << shift);
    const auto lengthBytes = afterLength - tmp;
    std::memmove(out + lengthBytes, textStart, n);
    std::memcpy(out, tmp, size_t(lengthBytes));
    return out + lengthBytes + n;
}

// A cell is its text, or with the lowest bit set the number of its shared text.
char *putCell(char *out, const QString &text, quint32 shared)
{
    if (shared == platform::SharedTexts::None)
        return putText(out, text, 1);
    return putLength(out, (shared << 1) | 1);
}

const char *skipCell(const char *in)
{
    quint32 n = 0;
    in = getLength(in, n);
    return n & 1 ? in : in + (n >> 1);
}

const char *skipText(const char *in)
{
    quint32 n = 0;
    in = getLength(in, n);
    return in + n;
}

QString getText(const char *in)
{
    quint32 n = 0;
    in = getLength(in, n);
    return QString::fromUtf8(in, qsizetype(n));
}

} // namespace

ListItemsModel::ListItemsModel(QObject *parent)
    : QAbstractTableModel(parent), m_keys([this](quint32 id, QByteArrayView utf8) {
          const int row = rowOfId(id);
          return row >= 0 && keyBytes(m_rows[besideRow(row)]) == utf8;
      })
{
}

ListItemsModel::~ListItemsModel() = default;

// --- where texts are kept -------------------------------------------------------------

const char *ListItemsModel::rowBytes(const Row &row) const
{
    return m_blocks[row.block].bytes.get() + row.offset;
}

quint32 ListItemsModel::rowLength(const Row &row) const
{
    const char *start = rowBytes(row);
    quint32 cells = 0;
    const char *p = skipText(getLength(start, cells));
    for (quint32 i = 0; i < cells; ++i)
        p = skipCell(p);
    return quint32(p - start);
}

QString ListItemsModel::cellText(const char *in) const
{
    quint32 n = 0;
    in = getLength(in, n);
    if (n & 1)
        return m_texts.text(n >> 1);
    return QString::fromUtf8(in, qsizetype(n >> 1));
}

const QStringList &ListItemsModel::pendingCells(const Row &row) const
{
    return m_pending[row.block & ~PendingBit].rows.at(row.offset);
}

ListItemsModel::Row ListItemsModel::rowAt(int row) const
{
    if (row < recordedRows())
        return m_rows[besideRow(row)];
    const auto run =
        std::prev(std::upper_bound(m_tail.cbegin(), m_tail.cend(), size_t(row),
                                   [](size_t at, const TailRun &r) { return at < r.firstRow; }));
    Row r;
    r.block = run->batch | PendingBit;
    r.offset = run->from + quint32(size_t(row) - run->firstRow);
    return r;
}

ListItemsModel::Row &ListItemsModel::recorded(int row)
{
    recordTail(size_t(row) + 1);
    return m_rows[row];
}

void ListItemsModel::recordTail(size_t end)
{
    if (m_tail.empty() || size_t(m_rows.size()) >= end)
        return;
    size_t done = 0;
    while (size_t(m_rows.size()) < end && done < m_tail.size()) {
        TailRun &run = m_tail[done];
        const size_t take = std::min(run.count, end - size_t(m_rows.size()));
        Row r;
        r.block = run.batch | PendingBit;
        for (size_t i = 0; i < take; ++i) {
            r.offset = run.from + quint32(i);
            r.id = newId();
            m_rows.append(r);
        }
        run.from += quint32(take);
        run.count -= take;
        run.firstRow += take;
        m_tailRows -= take;
        if (run.count == 0)
            ++done;
    }
    m_tail.erase(m_tail.begin(), m_tail.begin() + qsizetype(done));
}

void ListItemsModel::forgetRowBytes(const Row &row)
{
    if (isPending(row)) {
        // A batch whose every row is encoded or gone lets its strings go.
        Pending &batch = m_pending[row.block & ~PendingBit];
        if (--batch.left == 0)
            batch.rows = QList<QStringList>();
        if (--m_pendingRows == 0)
            m_pending.clear();
        return;
    }
    Block &block = m_blocks[row.block];
    const quint32 length = rowLength(row);
    // The row written last in its block gives its room back at once, and a block
    // left empty its memory.
    if (row.offset + length == block.used)
        block.used = row.offset;
    else
        m_unused += length;
    if (block.used == 0) {
        block.bytes.reset();
        block.size = 0;
    }
}

void ListItemsModel::storeRow(Row &row, const QString &key, const QStringList &cells)
{
    qsizetype need = 5 + roomFor(key);
    int last = int(cells.size());
    while (last > 0 && cells[last - 1].isEmpty())
        --last;
    for (int i = 0; i < last; ++i)
        need += roomFor(cells[i]);
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < need) {
        Block block;
        block.size = quint32(qMax<qsizetype>(BlockSize, need));
        block.bytes.reset(new char[block.size]);
        m_blocks.push_back(std::move(block));
    }
    Block &block = m_blocks.back();
    char *start = block.bytes.get() + block.used;
    char *p = putLength(start, quint32(last));
    p = putText(p, key);
    if (m_textColumns.size() < size_t(last))
        m_textColumns.resize(size_t(last));
    for (int i = 0; i < last; ++i)
        p = putCell(p, cells[i], m_texts.share(cells[i], m_textColumns[size_t(i)]));
    row.block = quint32(m_blocks.size() - 1);
    row.offset = block.used;
    block.used += quint32(p - start);
    // A row too big for a shared block keeps a block of its exact size.
    if (block.size > BlockSize) {
        std::unique_ptr<char[]> exact(new char[block.used]);
        std::memcpy(exact.get(), block.bytes.get(), block.used);
        block.bytes = std::move(exact);
        block.size = block.used;
    }
}

void ListItemsModel::readRow(const Row &row, QString *key, QStringList *cells) const
{
    if (isPending(row)) {
        // Rows added at once have no key.
        if (key)
            key->clear();
        if (cells)
            *cells = pendingCells(row);
        return;
    }
    quint32 count = 0;
    const char *p = getLength(rowBytes(row), count);
    if (key)
        *key = getText(p);
    p = skipText(p);
    if (!cells)
        return;
    cells->clear();
    cells->reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        cells->append(cellText(p));
        p = skipCell(p);
    }
}

void ListItemsModel::rewriteAll(const std::function<void(QStringList &)> &change)
{
    // Rows are read from the old blocks while they are written to new ones.
    recordAll();
    std::vector<Block> old;
    old.swap(m_blocks);
    QString key;
    QStringList cells;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        m_blocks.swap(old);
        readRow(row, &key, &cells);
        m_blocks.swap(old);
        change(cells);
        storeRow(row, key, cells);
    }
    m_unused = 0;
    m_pending.clear();
    m_pendingRows = 0;
}

qint64 ListItemsModel::heldBytes() const
{
    qint64 total =
        m_rows.capacityBytes() + m_tags.heldBytes() + m_keys.heldBytes() + m_texts.heldBytes();
    for (const Block &block : m_blocks)
        total += block.size;
    // The strings of rows not encoded yet, with their headers.
    for (const Pending &batch : m_pending) {
        total += qint64(batch.rows.capacity() * sizeof(QStringList));
        for (const QStringList &cells : batch.rows) {
            total += qint64(cells.capacity() * sizeof(QString));
            for (const QString &cell : cells)
                total += cell.isEmpty() ? 0 : 16 + qint64(cell.capacity()) * 2;
        }
    }
    return total;
}

void ListItemsModel::encodeAll()
{
    recordAll();
    for (size_t i = m_encodeFrom; i < size_t(m_rows.size()) && m_pendingRows > 0; ++i) {
        Row &row = m_rows[qsizetype(i)];
        if (!isPending(row))
            continue;
        const QStringList cells = pendingCells(row);
        forgetRowBytes(row);
        storeRow(row, QString(), cells);
    }
    m_encodeFrom = size_t(m_rows.size());
}

void ListItemsModel::encodeSome()
{
    m_encodeQueued = false;
    QElapsedTimer clock;
    clock.start();
    while (m_encodeFrom < size_t(count()) && m_pendingRows > 0) {
        const size_t end = std::min(size_t(count()), m_encodeFrom + 512);
        recordTail(end);
        for (; m_encodeFrom < end; ++m_encodeFrom) {
            Row &row = m_rows[qsizetype(m_encodeFrom)];
            if (!isPending(row))
                continue;
            const QStringList cells = pendingCells(row);
            forgetRowBytes(row);
            storeRow(row, QString(), cells);
        }
        if (clock.elapsed() >= EncodeSliceMs)
            break;
    }
    if (m_pendingRows > 0 && m_encodeFrom < size_t(count())) {
        m_encodeQueued = true;
        platform::TurnSlices::queue(this, [this] {
            encodeSome();
            return false;
        });
    }
}

// --- columns --------------------------------------------------------------------------

void ListItemsModel::insertColumnHeader(int column, const QString &text, Qt::Alignment alignment)
{
    beginInsertColumns(QModelIndex(), column, column);
    m_headers.insert(column, text);
    m_alignments.insert(column, alignment);
    if (count() > 0)
        rewriteAll([column](QStringList &cells) {
            if (column < cells.size())
                cells.insert(column, QString());
        });
    endInsertColumns();
}

void ListItemsModel::removeColumnHeader(int column)
{
    beginRemoveColumns(QModelIndex(), column, column);
    m_headers.removeAt(column);
    m_alignments.removeAt(column);
    if (count() > 0)
        rewriteAll([column](QStringList &cells) {
            if (column < cells.size())
                cells.removeAt(column);
        });
    endRemoveColumns();
}

void ListItemsModel::setColumnText(int column, const QString &text)
{
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListItemsModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
    allRowsChanged(column, Qt::TextAlignmentRole);
}

// --- rows -----------------------------------------------------------------------------

quint32 ListItemsModel::newId()
{
    // Ids run out only after billions of rows came and went: number them afresh.
    if (m_nextId >= RowKeyIndex::NoId - 1)
        numberRows();
    return m_nextId++;
}

void ListItemsModel::numberRows()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].id = quint32(i);
    m_nextId = quint32(m_rows.size());
    m_keysValid = false;
}

const RowKeyIndex &ListItemsModel::keys() const
{
    if (!m_keysValid) {
        m_keys.clear();
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const QByteArrayView key = keyBytes(m_rows[i]);
            if (!key.isEmpty())
                m_keys.insert(key, m_rows[i].id);
        }
        m_keysValid = true;
    }
    return m_keys;
}

int ListItemsModel::rowOfId(quint32 id) const
{
    qsizetype low = 0, high = recordedRows();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (m_rows[besideRow(int(mid))].id < id)
            low = mid + 1;
        else
            high = mid;
    }
    return low < recordedRows() && m_rows[besideRow(int(low))].id == id ? int(low) : -1;
}

QByteArrayView ListItemsModel::keyBytes(const Row &row) const
{
    if (isPending(row))
        return {};
    quint32 cells = 0, n = 0;
    const char *p = getLength(getLength(rowBytes(row), cells), n);
    return QByteArrayView(p, qsizetype(n));
}

int ListItemsModel::rowOfKey(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    const quint32 id = idOfKey(key);
    return id == RowKeyIndex::NoId ? -1 : rowOfId(id);
}

int ListItemsModel::addRow(const QString &key, const QString &text)
{
    if (!key.isEmpty() && idOfKey(key) != RowKeyIndex::NoId)
        throw keyNotUnique();
    recordAll();
    const int row = count();
    Row r;
    storeRow(r, key, text.isEmpty() ? QStringList() : QStringList{text});
    r.id = newId();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(r);
    if (!m_tags.isEmpty())
        m_tags.append();
    if (!m_tips.isEmpty())
        m_tips.append(QString());
    if (!key.isEmpty() && m_keysValid)
        m_keys.insert(key.toUtf8(), r.id);
    endInsertRows();
    return row;
}

int ListItemsModel::insertRow(int at, const QString &key, const QString &text)
{
    if (at < 0 || at >= count())
        return addRow(key, text);
    if (!key.isEmpty() && idOfKey(key) != RowKeyIndex::NoId)
        throw keyNotUnique();
    recordAll();
    Row r;
    storeRow(r, key, text.isEmpty() ? QStringList() : QStringList{text});
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, r);
    if (!m_tags.isEmpty())
        m_tags.insert(at);
    if (!m_tips.isEmpty())
        m_tips.insert(at, QString());
    if (m_encodeFrom > size_t(at))
        ++m_encodeFrom;
    // Ids rise down the rows: a row between others numbers them again.
    numberRows();
    endInsertRows();
    return at;
}

void ListItemsModel::addRows(QList<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    const int first = count();
    const auto added = size_t(rows.size());
    beginInsertRows(QModelIndex(), first, first + int(added) - 1);
    m_tail.push_back(TailRun{quint32(m_pending.size()), 0, added, size_t(first)});
    m_tailRows += added;
    m_pending.push_back(Pending{std::move(rows), qsizetype(added)});
    m_pendingRows += qint64(added);
    if (m_encodeFrom > size_t(first))
        m_encodeFrom = size_t(first);
    if (!m_tags.isEmpty())
        m_tags.resize(count());
    if (!m_tips.isEmpty())
        m_tips.resize(count());
    endInsertRows();
    if (!m_encodeQueued && QCoreApplication::instance()) {
        m_encodeQueued = true;
        platform::TurnSlices::queue(this, [this] {
            encodeSome();
            return false;
        });
    }
}

void ListItemsModel::addRows(const QList<QStringList> &rows, const QStringList &keys, int smallIcon)
{
    if (rows.isEmpty())
        return;
    QList<QByteArray> utf8(rows.size());
    QSet<QString> batch;
    for (int i = 0; i < rows.size() && i < keys.size(); ++i) {
        const QString &key = keys[i];
        if (key.isEmpty())
            continue;
        utf8[i] = key.toUtf8();
        if (this->keys().find(utf8[i]) != RowKeyIndex::NoId || batch.contains(key))
            throw keyNotUnique();
        batch.insert(key);
    }
    recordAll();
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (int i = 0; i < rows.size(); ++i) {
        Row r;
        r.smallIcon = smallIcon;
        storeRow(r, keys.value(i), rows[i]);
        r.id = newId();
        m_rows.append(r);
        if (!utf8[i].isEmpty() && m_keysValid)
            m_keys.insert(utf8[i], r.id);
    }
    if (!m_tags.isEmpty())
        m_tags.resize(m_rows.size());
    if (!m_tips.isEmpty())
        m_tips.resize(m_rows.size());
    endInsertRows();
}

void ListItemsModel::removeRowAt(int row)
{
    recordAll();
    beginRemoveRows(QModelIndex(), row, row);
    const Row r = m_rows[row];
    // No other row's entry changes: ids stay with their rows.
    if (m_keysValid)
        if (const QByteArrayView key = keyBytes(r); !key.isEmpty())
            m_keys.erase(key, r.id);
    forgetRowBytes(r);
    m_rows.remove(row);
    if (m_encodeFrom > size_t(row))
        --m_encodeFrom;
    if (!m_tags.isEmpty())
        m_tags.remove(row);
    if (!m_tips.isEmpty())
        m_tips.remove(row);
    endRemoveRows();
    winBackRoom();
}

void ListItemsModel::removeRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row) { return row < 0 || row >= count(); }),
               rows.end());
    if (rows.empty())
        return;
    recordAll();
    const qsizetype physical = m_rows.size();
    // Each run of neighbours goes with one removal, from the top down. The records, tags
    // and tips close up once: those between two runs move when the lower run goes, and
    // until the end those below the runs gone lie `m_gapSize` places further on, so the
    // removal costs one pass over the list, not one for each run.
    qsizetype movedTo = 0; // rows above the gap, tags and tips in place
    qsizetype from = 0;    // where the tags and tips still to move start
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        const qsizetype first = rows[i];
        const qsizetype gone = qsizetype(j - i + 1);
        const int at = int(first - m_gapSize);
        closeUpBesides(from, movedTo, first - from);
        movedTo += first - from;
        m_gapAt = at;
        beginRemoveRows(QModelIndex(), at, at + int(gone) - 1);
        for (qsizetype row = first; row < first + gone; ++row) {
            const Row &r = m_rows[row];
            if (m_keysValid)
                if (const QByteArrayView key = keyBytes(r); !key.isEmpty())
                    m_keys.erase(key, r.id);
            forgetRowBytes(r);
        }
        if (m_encodeFrom > size_t(at))
            m_encodeFrom = size_t(at) + (m_encodeFrom - size_t(at) > size_t(gone)
                                             ? m_encodeFrom - size_t(at) - size_t(gone)
                                             : 0);
        m_gapSize += gone;
        from = first + gone;
        endRemoveRows();
        i = j + 1;
    }
    closeUpBesides(from, movedTo, physical - from);
    m_gapAt = std::numeric_limits<int>::max();
    m_rows.resize(physical - m_gapSize);
    m_gapSize = 0;
    if (!m_tags.isEmpty())
        m_tags.resize(count());
    if (!m_tips.isEmpty())
        m_tips.resize(count());
    winBackRoom();
}

void ListItemsModel::closeUpBesides(qsizetype from, qsizetype to, qsizetype n)
{
    if (from == to || n <= 0)
        return;
    m_rows.moveDown(from, to, n);
    for (qsizetype k = 0; k < n; ++k) {
        if (!m_tags.isEmpty())
            m_tags.move(from + k, to + k);
        if (!m_tips.isEmpty())
            m_tips[to + k] = std::move(m_tips[from + k]);
    }
}

void ListItemsModel::winBackRoom()
{
    // Room left by rows written again or removed is won back once it outweighs the rows'.
    if (m_unused <= BlockSize)
        return;
    qint64 used = 0;
    for (const Block &block : m_blocks)
        used += block.used;
    if (m_unused * 2 > used)
        rewriteAll([](QStringList &) {});
}

void ListItemsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_tail.clear();
    m_tailRows = 0;
    m_blocks.clear();
    m_pending.clear();
    m_pendingRows = 0;
    m_encodeFrom = 0;
    m_tags.clear();
    m_texts.clear();
    m_textColumns.clear();
    m_tips.clear();
    m_unused = 0;
    m_keys.clear();
    m_keysValid = true;
    m_nextId = 0;
    endResetModel();
}

QString ListItemsModel::cell(int row, int column) const
{
    const Row r = rowAt(row);
    if (isPending(r))
        return column < 0 ? QString() : pendingCells(r).value(column);
    quint32 count = 0;
    const char *p = getLength(rowBytes(r), count);
    if (column < 0 || quint32(column) >= count)
        return QString();
    p = skipText(p);
    for (int i = 0; i < column; ++i)
        p = skipCell(p);
    return cellText(p);
}

void ListItemsModel::setCell(int row, int column, const QString &text)
{
    Row &r = recorded(row);
    QString key;
    QStringList cells;
    readRow(r, &key, &cells);
    if (column >= cells.size()) {
        if (text.isEmpty())
            return;
        while (cells.size() <= column)
            cells.append(QString());
    }
    cells[column] = text;
    forgetRowBytes(r);
    storeRow(r, key, cells);
    winBackRoom();
    rowChanged(row, column, column);
}

QString ListItemsModel::key(int row) const
{
    QString key;
    readRow(rowAt(row), &key, nullptr);
    return key;
}

void ListItemsModel::setKey(int row, const QString &key)
{
    Row &r = recorded(row);
    QString old;
    QStringList cells;
    readRow(r, &old, &cells);
    if (old == key)
        return;
    if (!key.isEmpty() && idOfKey(key) != RowKeyIndex::NoId)
        throw keyNotUnique();
    if (m_keysValid && !old.isEmpty())
        m_keys.erase(old.toUtf8(), r.id);
    forgetRowBytes(r);
    storeRow(r, key, cells);
    if (m_keysValid && !key.isEmpty())
        m_keys.insert(key.toUtf8(), r.id);
    winBackRoom();
}

QVariant ListItemsModel::tag(int row) const
{
    return m_tags.isEmpty() ? QVariant() : m_tags.at(besideRow(row));
}

void ListItemsModel::setTag(int row, const QVariant &tag)
{
    if (m_tags.isEmpty()) {
        if (!tag.isValid())
            return;
        m_tags.resize(count() + m_gapSize);
    }
    m_tags.set(besideRow(row), tag);
}

void ListItemsModel::setSmallIcon(int row, int icon)
{
    recorded(row).smallIcon = icon;
    rowChanged(row, 0, 0, {Qt::DecorationRole});
}

void ListItemsModel::setChecked(int row, bool checked)
{
    recorded(row).checked = checked;
    rowChanged(row, 0, 0, {Qt::CheckStateRole});
}

void ListItemsModel::setSmallIcons(const QList<QIcon> &icons)
{
    m_smallIcons = icons;
    allRowsChanged(0, Qt::DecorationRole);
}

void ListItemsModel::setCheckable(bool on)
{
    m_checkable = on;
    allRowsChanged(0, Qt::CheckStateRole);
}

void ListItemsModel::setLabelsEditable(bool on)
{
    m_labelsEditable = on;
}

void ListItemsModel::rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles)
{
    emit dataChanged(index(row, firstColumn), index(row, lastColumn), roles);
}

void ListItemsModel::allRowsChanged(int column, int role)
{
    if (count() > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(count() - 1, column), {role});
}

// --- the model's interface ------------------------------------------------------------

int ListItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int ListItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

void ListItemsModel::setBold(int row, bool bold)
{
    recorded(row).bold = bold;
    rowChanged(row, 0, columnCount() - 1, {Qt::FontRole});
}

QString ListItemsModel::toolTip(int row) const
{
    return m_tips.isEmpty() ? QString() : m_tips[besideRow(row)];
}

void ListItemsModel::setToolTip(int row, const QString &text)
{
    if (m_tips.isEmpty()) {
        if (text.isEmpty())
            return;
        m_tips.resize(count() + m_gapSize);
    }
    m_tips[besideRow(row)] = text;
}

QVariant ListItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (m_rowLook &&
        (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::DecorationRole))
        if (QVariant look = m_rowLook(index.row(), index.column(), role); look.isValid())
            return look;
    const Row r = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && r.smallIcon > 0 && r.smallIcon <= m_smallIcons.size())
            return m_smallIcons[r.smallIcon - 1];
        break;
    case Qt::CheckStateRole:
        if (index.column() == 0 && m_checkable)
            return r.checked ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignments.value(index.column()) | Qt::AlignVCenter);
    case Qt::FontRole:
        if (r.bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::ToolTipRole:
        if (const QString tip = toolTip(index.row()); !tip.isEmpty())
            return platform::style::plainTip(tip);
        break;
    default:
        break;
    }
    return QVariant();
}

bool ListItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= count())
        return false;
    if (role == Qt::EditRole) {
        setCell(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == 0) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags ListItemsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && m_checkable)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == 0 && m_labelsEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ListItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headers.size())
        return m_headers[section];
    return QVariant();
}

} // namespace rowlane
