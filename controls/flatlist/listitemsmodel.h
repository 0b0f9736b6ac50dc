#pragma once

#include "controls/flatlist/rowkeyindex.h"
#include "controls/flatlist/rowtags.h"
#include "platform/core/chunkedvector.h"
#include "platform/core/sharedtexts.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace rowlane {

// The rows of a flat list: each row's cell texts, key, tag, small icon and check mark,
// and the column captions. Views see every row from the start, so the scroll range is
// the list's true length. Texts are kept as UTF-8 in large shared blocks, a few bytes
// beside each row's text, and made into strings only when a row is painted or read;
// short texts that repeat down the rows (a sender, an account) are held once.
// Rows added many at once are taken as the caller's strings, without a copy, so a
// list opens at once; they are encoded a page at a time while the event loop is idle
// and the strings let go. Rows are numbered from 0 here; the list's own interface
// numbers them from 1.
class ListItemsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ListItemsModel(QObject *parent = nullptr);
    ~ListItemsModel() override;

    void insertColumnHeader(int column, const QString &text, Qt::Alignment alignment);
    void removeColumnHeader(int column);
    void setColumnText(int column, const QString &text);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Throw ComError 35602 for a key that is already used.
    int addRow(const QString &key, const QString &text);
    // The same at row `at` (0 the top); the rows from there move down.
    int insertRow(int at, const QString &key, const QString &text);
    // Shares the list's strings (a copy of a QList is shallow) until they are encoded.
    void addRows(QList<QStringList> rows);
    // The same with a key for each row (throw ComError 35602 for a key in use) and one
    // small icon for them all.
    void addRows(const QList<QStringList> &rows, const QStringList &keys, int smallIcon);
    void removeRowAt(int row);
    // The rows `rows` (from 0, in any order; those not listed are passed over), each run
    // of neighbours with one removal.
    void removeRows(std::vector<int> rows);
    void clear();
    int count() const { return int(size_t(recordedRows()) + m_tailRows); }
    int rowOfKey(const QString &key) const; // -1 when no row has it

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString key(int row) const;
    void setKey(int row, const QString &key);
    QVariant tag(int row) const;
    void setTag(int row, const QVariant &tag);
    int smallIcon(int row) const { return rowAt(row).smallIcon; }
    void setSmallIcon(int row, int icon);
    bool checked(int row) const { return rowAt(row).checked; }
    void setChecked(int row, bool checked);
    bool bold(int row) const { return rowAt(row).bold; }
    void setBold(int row, bool bold);
    QString toolTip(int row) const;
    void setToolTip(int row, const QString &text);

    // A row's colours and cell pictures, worked out by the host when the row is
    // painted (the foreground, background and decoration roles); an invalid
    // result leaves the list's own.
    using RowLook = std::function<QVariant(int row, int column, int role)>;
    void setRowLook(RowLook look) { m_rowLook = std::move(look); }

    // Small icons by 1-based index, shown in the first column.
    void setSmallIcons(const QList<QIcon> &icons);
    void setCheckable(bool on);
    void setLabelsEditable(bool on);

    // Bytes held for the rows: their texts, their records and the unused ends of blocks.
    qint64 heldBytes() const;
    // Rows still held as the strings they came in.
    qint64 rowsNotEncoded() const { return m_pendingRows; }
    // Encodes every row still held as strings.
    void encodeAll();

    // Without the base's calls of rowCount and columnCount: a sort makes two a comparison.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        return row >= 0 && column >= 0 && row < count() && column < m_headers.size() &&
                       !parent.isValid()
                   ? createIndex(row, column)
                   : QModelIndex();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // Where a row's texts lie: block and offset of its key followed by its cells.
    struct Row
    {
        quint32 block = 0;
        quint32 offset = 0;
        qint32 smallIcon = 0;
        // Rising from the top row down, and kept by a row while others come and go: what
        // the key index holds, so a removal changes no other row's entry.
        quint32 id = 0;
        bool checked = false;
        bool bold = false;
    };
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        quint32 size = 0;
        quint32 used = 0;
    };
    // Rows added at once and not encoded yet: a row's block is PendingBit | the index
    // of its batch here, its offset its place in the batch.
    static constexpr quint32 PendingBit = 0x80000000u;
    struct Pending
    {
        QList<QStringList> rows;
        qsizetype left = 0;
    };
    static bool isPending(const Row &row) { return row.block & PendingBit; }
    // Rows added at once after the recorded ones have no record until they are encoded or
    // changed, so that a long list taken at once writes nothing per row: each run is rows
    // `from` on of one batch, the first of them at row `firstRow`.
    struct TailRun
    {
        quint32 batch = 0;
        quint32 from = 0;
        size_t count = 0;
        size_t firstRow = 0;
    };
    // A row's record; for a row of the tail, made up for the reading.
    Row rowAt(int row) const;
    // The record of a row that changes: the tail is recorded up to it first.
    Row &recorded(int row);
    // Records the tail's rows until `end` rows have records.
    void recordTail(size_t end);
    void recordAll() { recordTail(size_t(count())); }
    const QStringList &pendingCells(const Row &row) const;
    // Encodes rows for a few milliseconds, then lets the event loop run.
    void encodeSome();

    void storeRow(Row &row, const QString &key, const QStringList &cells);
    // Every row written again from scratch, with `change` applied to its cells first.
    void rewriteAll(const std::function<void(QStringList &)> &change);
    void readRow(const Row &row, QString *key, QStringList *cells) const;
    void forgetRowBytes(const Row &row);
    void winBackRoom();
    const char *rowBytes(const Row &row) const;
    quint32 rowLength(const Row &row) const;
    // The cell written at `in`.
    QString cellText(const char *in) const;
    void rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles = {});
    void allRowsChanged(int column, int role);
    // The key index, made again after a row was put between others.
    const RowKeyIndex &keys() const;
    quint32 idOfKey(const QString &key) const { return keys().find(key.toUtf8()); }
    // The row holding `id`, or -1; ids rise down the rows.
    int rowOfId(quint32 id) const;
    QByteArrayView keyBytes(const Row &row) const;
    quint32 newId();
    void numberRows();
    // Where a row's record, tag and tip lie: further on while rows above them are being
    // removed.
    qsizetype besideRow(int row) const { return row < m_gapAt ? row : row + m_gapSize; }
    qsizetype recordedRows() const { return m_rows.size() - m_gapSize; }
    void closeUpBesides(qsizetype from, qsizetype to, qsizetype n);

    platform::ChunkedVector<Row> m_rows;
    std::vector<TailRun> m_tail;
    size_t m_tailRows = 0;
    std::vector<Block> m_blocks;
    platform::SharedTexts m_texts;
    std::vector<platform::SharedTexts::Column> m_textColumns;
    std::vector<Pending> m_pending;
    qint64 m_pendingRows = 0;
    size_t m_encodeFrom = 0; // no row before it is pending
    bool m_encodeQueued = false;
    qint64 m_unused = 0; // bytes of rows written again elsewhere or removed
    // One tag per row once any row has one.
    RowTags m_tags;
    // One tip per row once any row has one.
    platform::ChunkedVector<QString> m_tips;
    int m_gapAt = std::numeric_limits<int>::max();
    qsizetype m_gapSize = 0;
    QStringList m_headers;
    QList<Qt::Alignment> m_alignments;
    QList<QIcon> m_smallIcons;
    bool m_checkable = false;
    bool m_labelsEditable = false;
    RowLook m_rowLook;
    quint32 m_nextId = 0;
    mutable RowKeyIndex m_keys;
    mutable bool m_keysValid = true;
};

} // namespace rowlane
