#include "controls/flatlist/listsortproxy.h"

#include "platform/core/dates.h"

#include <cmath>
#include <limits>

namespace rowlane {

namespace {

constexpr double NoKey = std::numeric_limits<double>::quiet_NaN();

} // namespace

ListSortProxy::ListSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void ListSortProxy::setSourceModel(QAbstractItemModel *model)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, which re-sort changed rows: the keys
    // of rows that change or move are made again before that sort reads them.
    if (model) {
        const auto forgetAll = [this] { forget(); };
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    if (m_keysColumn < first.column() || m_keysColumn > last.column())
                        return;
                    for (int row = first.row(); row <= last.row() && size_t(row) < m_keys.size();
                         ++row)
                        m_keys[size_t(row)] = keyOf(cellText(row, m_keysColumn), m_keysType);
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
        m_types.append(std::nullopt);
    if (m_types[column] == type)
        return;
    m_types[column] = type;
    forget();
    if (sortColumn() == column)
        invalidate();
}

SortType ListSortProxy::sortType(int column) const
{
    if (const std::optional<SortType> set = m_types.value(column))
        return *set;
    if (m_keysColumn == column)
        return m_keysType;
    std::vector<double> keys;
    return typeOfCells(column, keys);
}

void ListSortProxy::insertSortType(int column)
{
    if (column <= m_types.size())
        m_types.insert(column, std::nullopt);
    forget();
}

void ListSortProxy::removeSortType(int column)
{
    if (column < m_types.size())
        m_types.removeAt(column);
    forget();
}

void ListSortProxy::forget() const
{
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_keysColumn = -1;
}

QString ListSortProxy::cellText(int row, int column) const
{
    return sourceModel()->index(row, column).data(Qt::DisplayRole).toString();
}

double ListSortProxy::keyOf(const QString &raw, SortType type)
{
    const QStringView text = QStringView(raw).trimmed();
    if (text.isEmpty())
        return NoKey;
    if (type == SortType::Number) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && !std::isnan(value) ? value : NoKey;
    }
    // Day and time of day, read as written: no time-zone work for each row.
    QDate day;
    QTime time;
    if (!platform::dates::readDayFirst(text, day, time))
        return NoKey;
    return double(day.toJulianDay()) * 86400000.0 + double(time.msecsSinceStartOfDay());
}

// Fills `keys` with the column's cells read as `type`. A strict reading stops with false
// at the first filled cell that does not read so; false too when no cell is filled.
bool ListSortProxy::readKeys(int column, SortType type, std::vector<double> &keys,
                             bool strict) const
{
    const int rows = sourceModel()->rowCount();
    keys.resize(size_t(rows));
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        const QString text = cellText(row, column);
        keys[size_t(row)] = keyOf(text, type);
        if (std::isnan(keys[size_t(row)])) {
            if (strict && !QStringView(text).trimmed().isEmpty())
                return false;
        } else {
            any = true;
        }
    }
    return any;
}

SortType ListSortProxy::typeOfCells(int column, std::vector<double> &keys) const
{
    if (sourceModel()) {
        for (SortType type : {SortType::Number, SortType::Date}) {
            if (readKeys(column, type, keys, true))
                return type;
        }
    }
    keys.clear();
    return SortType::Text;
}

void ListSortProxy::prepare(int column) const
{
    if (m_keysColumn == column)
        return;
    forget();
    if (const std::optional<SortType> set = m_types.value(column)) {
        m_keysType = *set;
        if (m_keysType != SortType::Text)
            readKeys(column, m_keysType, m_keys, false);
    } else {
        m_keysType = typeOfCells(column, m_keys);
    }
    m_keysColumn = column;
}

double ListSortProxy::keyAt(int row) const
{
    // Rows added after the keys were made get theirs when first compared.
    while (m_keys.size() <= size_t(row))
        m_keys.push_back(keyOf(cellText(int(m_keys.size()), m_keysColumn), m_keysType));
    return m_keys[size_t(row)];
}

void ListSortProxy::sort(int column, Qt::SortOrder order)
{
    // The proxy keeps an order it already has; nothing to read for it.
    if (dynamicSortFilter() && column == sortColumn() && order == sortOrder())
        return;
    if (column >= 0 && sourceModel()) {
        prepare(column);
        if (m_keysType == SortType::Text) {
            const int rows = sourceModel()->rowCount();
            m_texts.resize(size_t(rows));
            for (int row = 0; row < rows; ++row)
                m_texts[size_t(row)] = cellText(row, column);
        }
    }
    QSortFilterProxyModel::sort(column, order);
    m_texts.clear();
    m_texts.shrink_to_fit();
}

bool ListSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    prepare(left.column());
    const int l = left.row();
    const int r = right.row();
    if (m_keysType == SortType::Text) {
        if (size_t(l) < m_texts.size() && size_t(r) < m_texts.size())
            return m_texts[size_t(l)].compare(m_texts[size_t(r)], Qt::CaseInsensitive) < 0;
        return QSortFilterProxyModel::lessThan(left, right);
    }
    const double a = keyAt(l);
    const double b = keyAt(r);
    const bool aValid = !std::isnan(a);
    const bool bValid = !std::isnan(b);
    if (aValid != bValid)
        return !aValid;
    if (!aValid)
        return QSortFilterProxyModel::lessThan(left, right);
    return a < b;
}

} // namespace rowlane
