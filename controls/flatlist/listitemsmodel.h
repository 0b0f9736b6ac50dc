#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace rowlane {

// The rows of a flat list: each row's cell texts, key, tag, small icon and check mark,
// and the column captions. Views see the rows in batches as they scroll down
// (canFetchMore/fetchMore), so a list of a hundred thousand rows opens at once; code
// that needs a row's model index fetches up to that row first (ensureFetched).
// Rows are numbered from 0 here; the list's own interface numbers them from 1.
class ListItemsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int BatchSize = 1000;

    explicit ListItemsModel(QObject *parent = nullptr);

    void insertColumnHeader(int column, const QString &text, Qt::Alignment alignment);
    void removeColumnHeader(int column);
    void setColumnText(int column, const QString &text);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Throw ComError 35602 for a key that is already used.
    int addRow(const QString &key, const QString &text);
    void addRows(const QList<QStringList> &rows);
    void removeRowAt(int row);
    void clear();
    int count() const { return int(m_rows.size()); }
    int rowOfKey(const QString &key) const; // -1 when no row has it

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString key(int row) const { return m_rows[size_t(row)].key; }
    void setKey(int row, const QString &key);
    QVariant tag(int row) const { return m_rows[size_t(row)].tag; }
    void setTag(int row, const QVariant &tag) { m_rows[size_t(row)].tag = tag; }
    int smallIcon(int row) const { return m_rows[size_t(row)].smallIcon; }
    void setSmallIcon(int row, int icon);
    bool checked(int row) const { return m_rows[size_t(row)].checked; }
    void setChecked(int row, bool checked);

    // Small icons by 1-based index, shown in the first column.
    void setSmallIcons(const QList<QIcon> &icons);
    void setCheckable(bool on);
    void setLabelsEditable(bool on);

    // While set, every row is shown as soon as it is added (a sorted list must see
    // all its rows to put them in order).
    void setFetchAll(bool on);
    void ensureFetched(int row);
    int fetchedCount() const { return m_fetched; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Row
    {
        QString key;
        QStringList cells;
        QVariant tag;
        int smallIcon = 0;
        bool checked = false;
    };

    void fetchTo(int rows);
    void rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles = {});
    const QHash<QString, int> &keyIndex() const;

    std::vector<Row> m_rows;
    int m_fetched = 0;
    bool m_fetchAll = false;
    bool m_inserting = false;
    QStringList m_headers;
    QList<Qt::Alignment> m_alignments;
    QList<QIcon> m_smallIcons;
    bool m_checkable = false;
    bool m_labelsEditable = false;
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexValid = true;
};

} // namespace rowlane
