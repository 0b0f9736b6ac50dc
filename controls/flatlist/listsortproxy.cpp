#include "controls/flatlist/listsortproxy.h"

#include "controls/flatlist/listitemsmodel.h"
#include "platform/core/dates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace rowlane {

namespace {

constexpr double NoKey = std::numeric_limits<double>::quiet_NaN();

// Beyond this share of a list's rows, rows moved to their places are sorted with the rest.
constexpr size_t PlaceAtMostOneIn = 8;

// Rows by their texts, read once beforehand, not at each comparison; equal texts in row
// order.
auto byTextsOf(const std::vector<QString> &texts, bool down)
{
    return [&texts, down](int a, int b) {
        int c = texts[size_t(a)].compare(texts[size_t(b)], Qt::CaseInsensitive);
        if (down)
            c = -c;
        return c < 0 || (c == 0 && a < b);
    };
}

} // namespace

ListSortProxy::ListSortProxy(QObject *parent) : QAbstractProxyModel(parent) {}

void ListSortProxy::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : m_connections)
        disconnect(c);
    m_connections.clear();
    beginResetModel();
    QAbstractProxyModel::setSourceModel(model);
    m_model = qobject_cast<ListItemsModel *>(model);
    forget();
    m_toSource.clear();
    m_toView.clear();
    m_rowCount = model ? model->rowCount() : 0;
    m_columnCount = model ? model->columnCount() : 0;
    if (model) {
        m_connections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     sourceRowsInserted(first, last);
                                 })
                      << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     sourceRowsAboutToBeRemoved(first, last);
                                 })
                      << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     sourceRowsRemoved(first, last);
                                 })
                      << connect(model, &QAbstractItemModel::dataChanged, this,
                                 &ListSortProxy::sourceDataChanged)
                      << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                 &QAbstractItemModel::headerDataChanged)
                      << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                 [this] { beginResetModel(); })
                      << connect(model, &QAbstractItemModel::modelReset, this,
                                 [this] {
                                     forget();
                                     m_rowCount = sourceRows();
                                     m_columnCount = sourceModel()->columnCount();
                                     if (sorted())
                                         sortAll();
                                     endResetModel();
                                 })
                      << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     beginInsertColumns(QModelIndex(), first, last);
                                 })
                      << connect(model, &QAbstractItemModel::columnsInserted, this,
                                 [this] {
                                     forget();
                                     m_columnCount = sourceModel()->columnCount();
                                     endInsertColumns();
                                 })
                      << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     beginRemoveColumns(QModelIndex(), first, last);
                                 })
                      << connect(model, &QAbstractItemModel::columnsRemoved, this, [this] {
                             forget();
                             m_columnCount = sourceModel()->columnCount();
                             endRemoveColumns();
                         });
    }
    endResetModel();
}

// --- the view's rows ------------------------------------------------------------------

QModelIndex ListSortProxy::index(int row, int column, const QModelIndex &parent) const
{
    return !parent.isValid() && row >= 0 && column >= 0 && row < rowCount() &&
                   column < columnCount()
               ? createIndex(row, column)
               : QModelIndex();
}

QModelIndex ListSortProxy::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ListSortProxy::sourceRows() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int ListSortProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ListSortProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QModelIndex ListSortProxy::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    const int row = proxyIndex.row();
    if (!sorted())
        return sourceModel()->index(row, proxyIndex.column());
    if (size_t(row) >= m_toSource.size())
        return QModelIndex();
    return sourceModel()->index(m_toSource[size_t(row)], proxyIndex.column());
}

QModelIndex ListSortProxy::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    const int row = sourceIndex.row();
    if (!sorted())
        return index(row, sourceIndex.column());
    if (size_t(row) >= m_toView.size() || m_toView[size_t(row)] < 0)
        return QModelIndex();
    return index(m_toView[size_t(row)], sourceIndex.column());
}

// --- types and keys --------------------------------------------------------------------

void ListSortProxy::setSortType(int column, SortType type)
{
    while (m_types.size() <= column)
        m_types.append(std::nullopt);
    if (m_types[column] == type)
        return;
    m_types[column] = type;
    forget();
    if (m_column == column)
        changeLayout([this] { sortAll(); });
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
    if (m_model)
        return m_model->cell(row, column);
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
    const int rows = sourceRows();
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

// --- the order -------------------------------------------------------------------------

int ListSortProxy::compareRows(int a, int b) const
{
    prepare(m_column);
    if (m_keysType != SortType::Text) {
        const double ka = keyAt(a);
        const double kb = keyAt(b);
        const bool aValid = !std::isnan(ka);
        if (aValid != !std::isnan(kb))
            return aValid ? 1 : -1;
        if (aValid)
            return ka < kb ? -1 : (kb < ka ? 1 : 0);
    }
    return cellText(a, m_column).compare(cellText(b, m_column), Qt::CaseInsensitive);
}

bool ListSortProxy::goesBefore(int a, int b) const
{
    const int c = m_order == Qt::DescendingOrder ? -compareRows(a, b) : compareRows(a, b);
    return c < 0 || (c == 0 && a < b);
}

void ListSortProxy::sortAll()
{
    prepare(m_column);
    const int n = sourceRows();
    const bool down = m_order == Qt::DescendingOrder;
    m_toSource.resize(size_t(n));
    // Texts are read once, not at each comparison; keys are compared beside their rows.
    const auto byTexts = [this, down](std::vector<int>::iterator from,
                                      std::vector<int>::iterator to) {
        std::vector<QString> texts(static_cast<size_t>(sourceRows()));
        for (auto it = from; it != to; ++it)
            texts[size_t(*it)] = cellText(*it, m_column);
        std::sort(from, to, byTextsOf(texts, down));
    };
    if (m_keysType == SortType::Text) {
        std::iota(m_toSource.begin(), m_toSource.end(), 0);
        byTexts(m_toSource.begin(), m_toSource.end());
        rebuildToView();
        return;
    }
    if (n > 0)
        keyAt(n - 1);
    std::vector<std::pair<double, int>> valid;
    valid.reserve(size_t(n));
    std::vector<int> invalid;
    for (int row = 0; row < n; ++row) {
        const double k = m_keys[size_t(row)];
        if (std::isnan(k))
            invalid.push_back(row);
        else
            valid.emplace_back(k, row);
    }
    if (down)
        std::sort(valid.begin(), valid.end(), [](const auto &a, const auto &b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
    else
        std::sort(valid.begin(), valid.end());
    byTexts(invalid.begin(), invalid.end());
    auto at = m_toSource.begin();
    if (!down)
        at = std::copy(invalid.begin(), invalid.end(), at);
    for (const auto &[key, row] : valid)
        *at++ = row;
    if (down)
        std::copy(invalid.begin(), invalid.end(), at);
    rebuildToView();
}

void ListSortProxy::placeRows(std::vector<int> rows)
{
    if (rows.size() * PlaceAtMostOneIn > m_toSource.size()) {
        sortAll();
        return;
    }
    std::vector<char> moving(size_t(sourceRows()), 0);
    for (int row : rows)
        moving[size_t(row)] = 1;
    std::vector<int> staying;
    staying.reserve(m_toSource.size() - rows.size());
    for (int row : m_toSource) {
        if (!moving[size_t(row)])
            staying.push_back(row);
    }
    const auto before = [this](int a, int b) { return goesBefore(a, b); };
    std::sort(rows.begin(), rows.end(), before);
    m_toSource.clear();
    std::merge(staying.begin(), staying.end(), rows.begin(), rows.end(),
               std::back_inserter(m_toSource), before);
    rebuildToView();
}

void ListSortProxy::placeAdded(std::vector<int> rows)
{
    if (rows.size() * PlaceAtMostOneIn > m_toSource.size()) {
        mergeAdded(std::move(rows));
        return;
    }
    // The rows before the new ones are in order already: each new row's place is found
    // by halving, and only the rows from the first place on shift.
    const auto before = [this](int a, int b) { return goesBefore(a, b); };
    std::sort(rows.begin(), rows.end(), before);
    const size_t added = rows.size();
    const auto begin = m_toSource.begin();
    const auto end = begin + std::ptrdiff_t(m_toSource.size() - added);
    std::vector<size_t> places(added);
    auto from = begin;
    for (size_t i = 0; i < added; ++i) {
        from = std::upper_bound(from, end, rows[i], before);
        places[i] = size_t(from - begin);
    }
    // From the back, so that each row is moved once: old rows from a new row's place up
    // move up by the new rows that go before them.
    size_t top = m_toSource.size() - added;
    for (size_t i = added; i-- > 0;) {
        const size_t at = places[i];
        std::move_backward(begin + std::ptrdiff_t(at), begin + std::ptrdiff_t(top),
                           begin + std::ptrdiff_t(top + i + 1));
        m_toSource[at + i] = rows[i];
        top = at;
    }
    for (size_t view = added ? places[0] : m_toSource.size(); view < m_toSource.size(); ++view)
        m_toView[size_t(m_toSource[view])] = int(view);
}

// Many rows at the end of a short list: sorted among themselves, then merged with the
// rows in order, where a whole sort would compare every row again.
void ListSortProxy::mergeAdded(std::vector<int> rows)
{
    prepare(m_column);
    const auto middle = m_toSource.end() - std::ptrdiff_t(rows.size());
    const auto sortAndMerge = [&](const auto &before) {
        std::sort(middle, m_toSource.end(), before);
        std::inplace_merge(m_toSource.begin(), middle, m_toSource.end(), before);
    };
    if (m_keysType == SortType::Text) {
        std::vector<QString> texts(static_cast<size_t>(sourceRows()));
        for (int row : m_toSource)
            texts[size_t(row)] = cellText(row, m_column);
        sortAndMerge(byTextsOf(texts, m_order == Qt::DescendingOrder));
    } else {
        sortAndMerge([this](int a, int b) { return goesBefore(a, b); });
    }
    rebuildToView();
}

void ListSortProxy::rebuildToView()
{
    m_toView.assign(size_t(sourceRows()), -1);
    for (size_t view = 0; view < m_toSource.size(); ++view)
        m_toView[size_t(m_toSource[view])] = int(view);
}

void ListSortProxy::changeLayout(const std::function<void()> &change)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    std::vector<int> rows;
    rows.reserve(size_t(from.size()));
    for (const QModelIndex &index : from)
        rows.push_back(mapToSource(index).row());
    change();
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype i = 0; i < from.size(); ++i)
        to << mapFromSource(sourceModel()->index(rows[size_t(i)], from[i].column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListSortProxy::sort(int column, Qt::SortOrder order)
{
    // An order already kept as rows come and change: nothing to do.
    if (column == m_column && (column < 0 || order == m_order))
        return;
    changeLayout([&] {
        m_order = order;
        if (column < 0 || !sourceModel()) {
            m_column = -1;
            m_toSource.clear();
            m_toView.clear();
            return;
        }
        m_column = column;
        sortAll();
    });
}

// --- the model's changes ---------------------------------------------------------------

void ListSortProxy::sourceRowsInserted(int first, int last)
{
    const int added = last - first + 1;
    if (m_keysColumn >= 0 && size_t(first) < m_keys.size()) {
        m_keys.insert(m_keys.begin() + first, size_t(added), NoKey);
        if (m_keysType != SortType::Text) {
            for (int row = first; row <= last; ++row)
                m_keys[size_t(row)] = keyOf(cellText(row, m_keysColumn), m_keysType);
        }
    }
    // An empty list's first rows are a new list to the view: it takes a reset in about
    // half the time it takes rows inserted, and there is no selection to keep.
    if (m_rowCount == 0) {
        beginResetModel();
        m_rowCount = added;
        if (sorted())
            sortAll();
        endResetModel();
        return;
    }
    // The view is told once the model has its rows, as it reads them at once.
    if (!sorted()) {
        beginInsertRows(QModelIndex(), first, last);
        m_rowCount += added;
        endInsertRows();
        return;
    }
    // New rows come in at the end, then move to their places.
    beginInsertRows(QModelIndex(), m_rowCount, m_rowCount + added - 1);
    const bool between = first < int(m_toSource.size());
    if (between) {
        for (int &row : m_toSource) {
            if (row >= first)
                row += added;
        }
    }
    std::vector<int> rows(static_cast<size_t>(added));
    std::iota(rows.begin(), rows.end(), first);
    m_toSource.insert(m_toSource.end(), rows.begin(), rows.end());
    if (between) {
        rebuildToView();
    } else {
        // Rows added at the end are the view's last for now.
        for (int i = 0; i < added; ++i)
            m_toView.push_back(int(m_toSource.size()) - added + i);
    }
    m_rowCount = int(m_toSource.size());
    endInsertRows();
    changeLayout([&] {
        if (between)
            placeRows(std::move(rows));
        else
            placeAdded(std::move(rows));
    });
}

void ListSortProxy::sourceRowsAboutToBeRemoved(int first, int last)
{
    if (!sorted()) {
        beginRemoveRows(QModelIndex(), first, last);
        return;
    }
    // The view lets each run of its rows go, from the bottom, while the model still
    // has them. The order is mended in place: one pass over it, no rebuild.
    std::vector<int> views;
    for (int row = first; row <= last; ++row)
        views.push_back(m_toView[size_t(row)]);
    std::sort(views.begin(), views.end(), std::greater<int>());
    for (size_t i = 0; i < views.size();) {
        size_t j = i;
        while (j + 1 < views.size() && views[j + 1] == views[j] - 1)
            ++j;
        const int top = views[j];
        const int bottom = views[i];
        const int gone = bottom - top + 1;
        beginRemoveRows(QModelIndex(), top, bottom);
        for (int view = top; view <= bottom; ++view)
            m_toView[size_t(m_toSource[size_t(view)])] = -1;
        m_toSource.erase(m_toSource.begin() + top, m_toSource.begin() + bottom + 1);
        for (int &view : m_toView) {
            if (view > bottom)
                view -= gone;
        }
        m_rowCount = int(m_toSource.size());
        endRemoveRows();
        i = j + 1;
    }
}

void ListSortProxy::sourceRowsRemoved(int first, int last)
{
    const int removed = last - first + 1;
    if (size_t(first) < m_keys.size())
        m_keys.erase(m_keys.begin() + first,
                     m_keys.begin() + std::min<qsizetype>(last + 1, qsizetype(m_keys.size())));
    if (!sorted()) {
        m_rowCount -= removed;
        endRemoveRows();
        return;
    }
    m_toView.erase(m_toView.begin() + first, m_toView.begin() + last + 1);
    for (int &row : m_toSource) {
        if (row > last)
            row -= removed;
    }
}

void ListSortProxy::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QList<int> &roles)
{
    const bool texts =
        roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
    const int firstRow = topLeft.row(), lastRow = bottomRight.row();
    const auto covers = [&](int column) {
        return column >= topLeft.column() && column <= bottomRight.column();
    };
    if (texts && m_keysColumn >= 0 && covers(m_keysColumn)) {
        for (int row = firstRow; row <= lastRow && size_t(row) < m_keys.size(); ++row)
            m_keys[size_t(row)] = keyOf(cellText(row, m_keysColumn), m_keysType);
    }
    if (!sorted()) {
        emit dataChanged(index(firstRow, topLeft.column()), index(lastRow, bottomRight.column()),
                         roles);
        return;
    }
    if (texts && covers(m_column)) {
        std::vector<int> rows(static_cast<size_t>(lastRow - firstRow + 1));
        std::iota(rows.begin(), rows.end(), firstRow);
        changeLayout([&] { placeRows(std::move(rows)); });
    }
    if (firstRow == lastRow)
        emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
    else
        emit dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()),
                         roles);
}

} // namespace rowlane
