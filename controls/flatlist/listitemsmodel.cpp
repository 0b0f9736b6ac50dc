#include "controls/flatlist/listitemsmodel.h"

#include "controls/flatlist/listerrors.h"

namespace rowlane {

ListItemsModel::ListItemsModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListItemsModel::insertColumnHeader(int column, const QString &text, Qt::Alignment alignment)
{
    beginInsertColumns(QModelIndex(), column, column);
    m_headers.insert(column, text);
    m_alignments.insert(column, alignment);
    for (Row &row : m_rows) {
        if (column < row.cells.size())
            row.cells.insert(column, QString());
    }
    endInsertColumns();
}

void ListItemsModel::removeColumnHeader(int column)
{
    beginRemoveColumns(QModelIndex(), column, column);
    m_headers.removeAt(column);
    m_alignments.removeAt(column);
    for (Row &row : m_rows) {
        if (column < row.cells.size())
            row.cells.removeAt(column);
    }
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
    if (m_fetched > 0)
        emit dataChanged(index(0, column), index(m_fetched - 1, column), {Qt::TextAlignmentRole});
}

const QHash<QString, int> &ListItemsModel::keyIndex() const
{
    if (!m_keyIndexValid) {
        m_keyIndex.clear();
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (!m_rows[i].key.isEmpty())
                m_keyIndex.insert(m_rows[i].key, int(i));
        }
        m_keyIndexValid = true;
    }
    return m_keyIndex;
}

int ListItemsModel::rowOfKey(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    return keyIndex().value(key, -1);
}

int ListItemsModel::addRow(const QString &key, const QString &text)
{
    if (!key.isEmpty() && keyIndex().contains(key))
        throw keyNotUnique();
    const int row = count();
    Row r;
    r.key = key;
    if (!text.isEmpty())
        r.cells.append(text);
    m_rows.push_back(std::move(r));
    if (!key.isEmpty())
        m_keyIndex.insert(key, row);
    if (m_fetchAll)
        fetchTo(count());
    return row;
}

void ListItemsModel::addRows(const QList<QStringList> &rows)
{
    m_rows.reserve(m_rows.size() + size_t(rows.size()));
    for (const QStringList &cells : rows) {
        Row r;
        r.cells = cells;
        m_rows.push_back(std::move(r));
    }
    if (m_fetchAll)
        fetchTo(count());
}

void ListItemsModel::removeRowAt(int row)
{
    const bool shown = row < m_fetched;
    if (shown)
        beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    m_keyIndexValid = false;
    if (shown) {
        --m_fetched;
        endRemoveRows();
    }
}

void ListItemsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_fetched = 0;
    m_keyIndex.clear();
    m_keyIndexValid = true;
    endResetModel();
}

QString ListItemsModel::cell(int row, int column) const
{
    const QStringList &cells = m_rows[size_t(row)].cells;
    return column < cells.size() ? cells[column] : QString();
}

void ListItemsModel::setCell(int row, int column, const QString &text)
{
    QStringList &cells = m_rows[size_t(row)].cells;
    if (column >= cells.size()) {
        if (text.isEmpty())
            return;
        while (cells.size() <= column)
            cells.append(QString());
    }
    cells[column] = text;
    rowChanged(row, column, column);
}

void ListItemsModel::setKey(int row, const QString &key)
{
    if (m_rows[size_t(row)].key == key)
        return;
    if (!key.isEmpty() && keyIndex().contains(key))
        throw keyNotUnique();
    m_keyIndex.remove(m_rows[size_t(row)].key);
    m_rows[size_t(row)].key = key;
    if (!key.isEmpty())
        m_keyIndex.insert(key, row);
}

void ListItemsModel::setSmallIcon(int row, int icon)
{
    m_rows[size_t(row)].smallIcon = icon;
    rowChanged(row, 0, 0, {Qt::DecorationRole});
}

void ListItemsModel::setChecked(int row, bool checked)
{
    m_rows[size_t(row)].checked = checked;
    rowChanged(row, 0, 0, {Qt::CheckStateRole});
}

void ListItemsModel::setSmallIcons(const QList<QIcon> &icons)
{
    m_smallIcons = icons;
    if (m_fetched > 0)
        emit dataChanged(index(0, 0), index(m_fetched - 1, 0), {Qt::DecorationRole});
}

void ListItemsModel::setCheckable(bool on)
{
    m_checkable = on;
    if (m_fetched > 0)
        emit dataChanged(index(0, 0), index(m_fetched - 1, 0), {Qt::CheckStateRole});
}

void ListItemsModel::setLabelsEditable(bool on)
{
    m_labelsEditable = on;
}

void ListItemsModel::setFetchAll(bool on)
{
    m_fetchAll = on;
    if (on)
        fetchTo(count());
}

void ListItemsModel::ensureFetched(int row)
{
    if (row >= m_fetched)
        fetchTo(qMin(count(), row + 1));
}

void ListItemsModel::fetchTo(int rows)
{
    // Whoever watches the insertion may ask for more meanwhile; that waits for the next call.
    if (rows <= m_fetched || m_inserting)
        return;
    m_inserting = true;
    beginInsertRows(QModelIndex(), m_fetched, rows - 1);
    m_fetched = rows;
    endInsertRows();
    m_inserting = false;
}

void ListItemsModel::rowChanged(int row, int firstColumn, int lastColumn, const QList<int> &roles)
{
    if (row < m_fetched)
        emit dataChanged(index(row, firstColumn), index(row, lastColumn), roles);
}

int ListItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fetched;
}

int ListItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_fetched)
        return QVariant();
    const Row &r = m_rows[size_t(index.row())];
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
    default:
        break;
    }
    return QVariant();
}

bool ListItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_fetched)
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

bool ListItemsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_fetched < count();
}

void ListItemsModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchTo(qMin(count(), m_fetched + BatchSize));
}

} // namespace rowlane
