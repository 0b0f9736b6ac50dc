#include "controls/flatlist/listsortproxy.h"

#include "platform/core/comerror.h"
#include "platform/core/dates.h"

namespace rowlane {

ListSortProxy::ListSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void ListSortProxy::setSourceModel(QAbstractItemModel *model)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, which re-sort changed rows: the keys
    // of rows that change or move are forgotten before that sort reads them.
    if (model) {
        const auto forgetAll = [this] { forget(); };
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    for (int row = first.row(); row <= last.row() && size_t(row) < m_known.size();
                         ++row)
                        m_known[size_t(row)] = false;
                });
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first) {
                    if (size_t(first) < m_keys.size())
                        forget();
                });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetAll);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, forgetAll);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetAll);
        connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, forgetAll);
        connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, forgetAll);
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void ListSortProxy::setSortType(int column, SortType type)
{
    while (m_types.size() <= column)
        m_types.append(SortType::Text);
    if (m_types[column] == type)
        return;
    m_types[column] = type;
    forget();
    if (sortColumn() == column)
        invalidate();
}

void ListSortProxy::insertSortType(int column)
{
    if (column <= m_types.size())
        m_types.insert(column, SortType::Text);
}

void ListSortProxy::removeSortType(int column)
{
    if (column < m_types.size())
        m_types.removeAt(column);
}

void ListSortProxy::forget() const
{
    m_keys.clear();
    m_known.clear();
    m_keysColumn = -1;
}

ListSortProxy::Key ListSortProxy::key(const QModelIndex &index, SortType type) const
{
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    Key k;
    if (text.isEmpty())
        return k;
    if (type == SortType::Number) {
        k.value = text.toDouble(&k.valid);
        return k;
    }
    try {
        // Day and time of day, read as written: no time-zone work for each row.
        const QDateTime when = platform::dates::parseDayFirst(text);
        k.valid = when.isValid();
        k.value = double(when.date().toJulianDay()) * 86400000.0 +
                  double(when.time().msecsSinceStartOfDay());
    } catch (const platform::ComError &) {
        k.valid = false;
    }
    return k;
}

bool ListSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const SortType type = sortType(left.column());
    if (type == SortType::Text)
        return QSortFilterProxyModel::lessThan(left, right);
    if (m_keysColumn != left.column()) {
        forget();
        m_keysColumn = left.column();
    }
    const auto cached = [&](const QModelIndex &index) {
        const size_t row = size_t(index.row());
        if (row >= m_keys.size()) {
            m_keys.resize(row + 1);
            m_known.resize(row + 1, false);
        }
        if (!m_known[row]) {
            m_keys[row] = key(index, type);
            m_known[row] = true;
        }
        return m_keys[row];
    };
    const Key a = cached(left);
    const Key b = cached(right);
    if (a.valid != b.valid)
        return !a.valid;
    if (!a.valid)
        return QSortFilterProxyModel::lessThan(left, right);
    return a.value < b.value;
}

} // namespace rowlane
