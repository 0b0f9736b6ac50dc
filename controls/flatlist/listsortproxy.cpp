#include "controls/flatlist/listsortproxy.h"

#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/sortkeys.h"
#include "platform/core/disposal.h"
#include "platform/core/turnslices.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

namespace rowlane {

namespace {

Q_LOGGING_CATEGORY(lcSort, "quorvel.rowlane.sort")

constexpr double NoKey = std::numeric_limits<double>::quiet_NaN();

// Beyond this share of a list's rows, rows moved to their places are sorted with the rest.
constexpr size_t PlaceAtMostOneIn = 8;

// Lists up to this long are sorted at once, well within a turn of the event loop.
constexpr int SortAtOnceRows = 10000;

// Rows added or changed while a sort was made on its own thread that are put in their
// places as it is shown; more are sorted on the thread first.
constexpr size_t PlaceInTheTurn = 2000;

// Rows added to the end of a long sorted list at once that are put in their places in the
// turn; more are merged in on the sort's thread.
constexpr int PlaceAtOnceRows = 100;

// How long a sort's copied texts are kept for rows to come: long enough for a folder's
// fill to go on, short enough not to hold a long list's texts twice for good.
constexpr int KeepTextsMs = 10000;

// How long a turn copies texts for a sort made on its own thread.
constexpr qint64 CopyMsATurn = 8;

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

// What a list of `rows` rows holds for its order: room for half as many again, so that
// the rows a filling list adds do not move it on the list's thread (a copy of 20 MB at
// four million rows).
int withRoom(int rows)
{
    return rows + rows / 2;
}

// A shown run's order and keys from before it was shown.
struct Before
{
    std::vector<int> shown;
    std::vector<int> toView;
    std::vector<double> shownKeys;
    std::vector<double> oldKeys;
};

} // namespace

// A sort on its own thread. The list's thread copies the texts and keeps `copied` and
// `changed`; while `working`, the thread alone touches `keys`, `rows` and `toView`.
struct ListSortProxy::Run
{
    Run(int column, Qt::SortOrder order, std::optional<SortType> type)
        : column(column), order(order), keys(type, order == Qt::DescendingOrder)
    {
    }
    ~Run()
    {
        cancel = true;
        if (thread.joinable())
            thread.join();
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    const int column;
    const Qt::SortOrder order;
    SortKeys keys;
    int copied = 0;
    // Copied rows whose texts changed since, to be copied again and put in place.
    std::vector<int> changed;
    std::vector<int> rows;
    std::vector<int> toView;
    // `rows` and the numbers or dates, copied for the list, which takes them.
    std::vector<int> shown;
    std::vector<double> shownKeys;
    // Once shown: the list's order and keys before, let go of with the run.
    std::vector<double> oldKeys;
    bool working = false;
    QString failure;
    std::atomic<bool> cancel{false};
    std::thread thread;
};

ListSortProxy::ListSortProxy(QObject *parent) : QAbstractProxyModel(parent) {}

ListSortProxy::~ListSortProxy()
{
    // Every thread is called off first, then waited for.
    for (const std::shared_ptr<Run> &run : m_dropped)
        run->cancel = true;
    if (m_run)
        m_run->cancel = true;
    m_dropped.clear();
    m_run.reset();
    m_kept.reset();
}

void ListSortProxy::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : m_connections)
        disconnect(c);
    m_connections.clear();
    setRun(nullptr);
    dropKept();
    m_tail = false;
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
                                     dropKept();
                                     m_rowCount = sourceRows();
                                     m_columnCount = sourceModel()->columnCount();
                                     // A list emptied, or left short, while a
                                     // sort was made takes its order at once.
                                     const bool restart = m_run && m_rowCount > SortAtOnceRows;
                                     if (m_run && !restart) {
                                         m_column = m_run->column;
                                         m_order = m_run->order;
                                         setRun(nullptr);
                                     }
                                     if (sorted())
                                         sortAll();
                                     endResetModel();
                                     if (restart)
                                         restartRun();
                                 })
                      << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     beginInsertColumns(QModelIndex(), first, last);
                                 })
                      << connect(model, &QAbstractItemModel::columnsInserted, this,
                                 [this] {
                                     forget();
                                     dropKept();
                                     m_columnCount = sourceModel()->columnCount();
                                     endInsertColumns();
                                     restartRun();
                                 })
                      << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     beginRemoveColumns(QModelIndex(), first, last);
                                 })
                      << connect(model, &QAbstractItemModel::columnsRemoved, this, [this] {
                             forget();
                             dropKept();
                             m_columnCount = sourceModel()->columnCount();
                             endRemoveColumns();
                             restartRun();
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
    dropKept();
    if (m_run && m_run->column == column)
        restartRun();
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
    restartRun();
}

void ListSortProxy::removeSortType(int column)
{
    if (column < m_types.size())
        m_types.removeAt(column);
    forget();
    restartRun();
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

// The column's type as set or as its cells give it, and each row's number or date.
SortType ListSortProxy::typeOfCells(int column, std::vector<double> &keys) const
{
    return SortKeys::typeOf(
        sourceModel() ? sourceRows() : 0, [&](int row) { return cellText(row, column); },
        m_types.value(column), keys);
}

void ListSortProxy::prepare(int column) const
{
    if (m_keysColumn == column)
        return;
    forget();
    m_keysType = typeOfCells(column, m_keys);
    m_keysColumn = column;
}

double ListSortProxy::keyAt(int row) const
{
    // Rows added after the keys were made get theirs when first compared.
    while (m_keys.size() <= size_t(row))
        m_keys.push_back(SortKeys::keyOf(cellText(int(m_keys.size()), m_keysColumn), m_keysType));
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
    SortKeys keys(m_types.value(m_column), m_order == Qt::DescendingOrder);
    const int n = sourceRows();
    for (int row = 0; row < n; ++row)
        keys.append(cellText(row, m_column));
    std::vector<int> rows(static_cast<size_t>(n));
    std::iota(rows.begin(), rows.end(), 0);
    m_toSource.clear();
    keys.sort(m_toSource, std::move(rows));
    m_keysType = keys.type();
    m_keys = keys.takeKeys();
    m_keysColumn = m_column;
    m_tail = false;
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
    if (column < 0)
        order = Qt::AscendingOrder;
    if (m_run && m_run->column == column && m_run->order == order)
        return;
    // An order already kept as rows come and change: nothing to do, unless rows wait
    // below it for the sort called off.
    if (column == m_column && (column < 0 || order == m_order)) {
        if (m_tail && column >= 0 && sourceRows() > SortAtOnceRows) {
            startRun(column, order);
            return;
        }
        setRun(nullptr);
        if (m_tail)
            changeLayout([this] {
                if (sorted())
                    sortAll();
            });
        return;
    }
    dropKept();
    if (column >= 0 && sourceModel() && sourceRows() > SortAtOnceRows) {
        startRun(column, order);
        return;
    }
    setRun(nullptr);
    changeLayout([&] {
        m_order = order;
        if (column < 0 || !sourceModel()) {
            m_column = -1;
            m_tail = false;
            m_toSource.clear();
            m_toView.clear();
            return;
        }
        m_column = column;
        sortAll();
    });
}

// --- the sort on its own thread --------------------------------------------------------

void ListSortProxy::setRun(std::shared_ptr<Run> run, bool keep)
{
    const bool was = sorting();
    if (m_run && keep) {
        dropKept();
        // The order before, as long as the list, is let go of on the disposal thread.
        auto before = std::make_shared<Before>();
        std::swap(before->shown, m_run->shown);
        std::swap(before->shownKeys, m_run->shownKeys);
        std::swap(before->toView, m_run->toView);
        std::swap(before->oldKeys, m_run->oldKeys);
        platform::Disposal::later(std::move(before));
        m_kept = std::move(m_run);
        const int kept = ++m_keptTimes;
        QTimer::singleShot(KeepTextsMs, this, [this, kept] {
            if (kept == m_keptTimes)
                dropKept();
        });
    } else if (m_run) {
        m_run->cancel = true;
        // A thread still sorting is waited for when it says it has ended; the copied
        // texts of a long list take a while to let go of.
        if (m_run->working)
            m_dropped.push_back(std::move(m_run));
        else
            platform::Disposal::later(std::move(m_run));
    }
    m_run = std::move(run);
    if (was != sorting())
        emit sortingChanged(sorting());
}

void ListSortProxy::dropKept()
{
    if (m_kept)
        platform::Disposal::later(std::move(m_kept));
}

void ListSortProxy::mergeLater(size_t placed)
{
    // Keys let go of (a type set, a column moved) would be read again here for every
    // row: the thread sorts them all instead.
    if (m_keysColumn != m_column) {
        startRun(m_column, m_order);
        return;
    }
    std::shared_ptr<Run> run;
    if (m_kept && m_kept->column == m_column && m_kept->order == m_order &&
        size_t(m_kept->copied) == placed && m_kept->rows.size() == placed &&
        m_kept->changed.empty()) {
        run = std::move(m_kept);
    } else {
        dropKept();
        run = std::make_shared<Run>(m_column, m_order, m_types.value(m_column));
        run->keys.reserve(withRoom(sourceRows()));
        run->rows.assign(m_toSource.begin(), m_toSource.begin() + std::ptrdiff_t(placed));
        run->keys.orderedBy(m_keysType);
    }
    m_tail = true;
    setRun(run);
    platform::TurnSlices::queue(this, [this, run] { return copySome(run); });
}

void ListSortProxy::startRun(int column, Qt::SortOrder order)
{
    auto run = std::make_shared<Run>(column, order, m_types.value(column));
    run->keys.reserve(withRoom(sourceRows()));
    setRun(run);
    platform::TurnSlices::queue(this, [this, run] { return copySome(run); });
}

// The sort again from the start, as the rows it copied are no longer the list's.
void ListSortProxy::restartRun()
{
    if (!m_run)
        return;
    const int column = m_run->column;
    const Qt::SortOrder order = m_run->order;
    if (sourceRows() > SortAtOnceRows) {
        startRun(column, order);
        return;
    }
    setRun(nullptr);
    changeLayout([&] {
        m_column = column;
        m_order = order;
        sortAll();
    });
}

bool ListSortProxy::copySome(const std::shared_ptr<Run> &run)
{
    if (run != m_run || run->working)
        return false;
    QElapsedTimer t;
    t.start();
    const int rows = sourceRows();
    while (run->copied < rows) {
        run->keys.append(cellText(run->copied, run->column));
        if (++run->copied % 64 == 0 && t.elapsed() >= CopyMsATurn)
            return true;
    }
    workOn(*run);
    return false;
}

void ListSortProxy::workOn(Run &run)
{
    // Rows changed since they were copied are copied again, and placed with the new ones.
    std::sort(run.changed.begin(), run.changed.end());
    run.changed.erase(std::unique(run.changed.begin(), run.changed.end()), run.changed.end());
    std::vector<int> place;
    for (int row : run.changed) {
        run.keys.replace(row, cellText(row, run.column));
        if (size_t(row) < run.rows.size())
            place.push_back(row);
    }
    run.changed.clear();
    run.working = true;
    Run *r = &run;
    run.thread = std::thread([this, r, place = std::move(place)]() mutable {
        try {
            const size_t placed = r->rows.size();
            place.reserve(place.size() + size_t(r->keys.rows()) - placed);
            for (int row = int(placed); row < r->keys.rows(); ++row)
                place.push_back(row);
            r->oldKeys = {};
            r->keys.sort(r->rows, std::move(place), &r->cancel);
            // The list appends the rows that come to these: they are made here with room.
            r->toView.reserve(size_t(withRoom(int(r->rows.size()))));
            r->toView.assign(r->rows.size(), -1);
            for (size_t view = 0; view < r->rows.size(); ++view)
                r->toView[size_t(r->rows[view])] = int(view);
            r->shown.reserve(r->toView.capacity());
            r->shown.assign(r->rows.begin(), r->rows.end());
            if (r->keys.type() != SortType::Text)
                r->shownKeys = r->keys.keys();
            else
                r->shownKeys.clear();
        } catch (const SortKeys::Cancelled &) {
        } catch (const std::exception &e) {
            r->failure = QString::fromLocal8Bit(e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, r] { worked(r); }, Qt::QueuedConnection);
    });
}

void ListSortProxy::worked(Run *run)
{
    if (m_run.get() != run) {
        const auto it = std::find_if(m_dropped.begin(), m_dropped.end(),
                                     [run](const auto &dropped) { return dropped.get() == run; });
        if (it != m_dropped.end()) {
            (*it)->thread.join();
            platform::Disposal::later(std::move(*it));
            m_dropped.erase(it);
        }
        return;
    }
    m_run->thread.join();
    m_run->working = false;
    if (!m_run->failure.isEmpty()) {
        qCWarning(lcSort) << "Sorting the list failed:" << m_run->failure;
        setRun(nullptr);
        return;
    }
    // Rows added or changed while it sorted are put in their places as the order is
    // shown, or, too many for a turn, sorted in first. A long list takes what is sorted,
    // and rows that came meanwhile wait below it for the next round.
    const size_t later = size_t(sourceRows() - m_run->copied) + m_run->changed.size();
    if (sourceRows() <= SortAtOnceRows &&
        (later > PlaceInTheTurn || later * PlaceAtMostOneIn > size_t(m_run->copied))) {
        const std::shared_ptr<Run> again = m_run;
        platform::TurnSlices::queue(this, [this, again] { return copySome(again); });
        return;
    }
    takeOrder();
}

void ListSortProxy::takeOrder()
{
    Run &run = *m_run;
    const bool keep = sourceRows() > SortAtOnceRows;
    changeLayout([&] {
        m_column = run.column;
        m_order = run.order;
        // The old order goes with the run.
        std::swap(m_toSource, run.shown);
        std::swap(m_toView, run.toView);
        m_keysType = run.keys.type();
        run.oldKeys = std::move(m_keys);
        m_keys = std::move(run.shownKeys);
        m_keysColumn = run.column;
        std::sort(run.changed.begin(), run.changed.end());
        run.changed.erase(std::unique(run.changed.begin(), run.changed.end()), run.changed.end());
        if (m_keysType != SortType::Text) {
            for (int row : run.changed)
                m_keys[size_t(row)] = SortKeys::keyOf(cellText(row, m_keysColumn), m_keysType);
        }
        std::vector<int> added(static_cast<size_t>(sourceRows() - run.copied));
        std::iota(added.begin(), added.end(), run.copied);
        for (int row : added) {
            m_toView.push_back(int(m_toSource.size()));
            m_toSource.push_back(row);
        }
        m_tail = keep && !added.empty();
        if (keep)
            return;
        if (!run.changed.empty()) {
            run.changed.insert(run.changed.end(), added.begin(), added.end());
            placeRows(std::move(run.changed));
        } else if (!added.empty()) {
            placeAdded(std::move(added));
        }
    });
    // Rows added or changed meanwhile are merged in next.
    if (keep && (m_tail || !run.changed.empty())) {
        const std::shared_ptr<Run> again = m_run;
        platform::TurnSlices::queue(this, [this, again] { return copySome(again); });
        return;
    }
    setRun(nullptr, keep);
}

// --- the model's changes ---------------------------------------------------------------

void ListSortProxy::sourceRowsInserted(int first, int last)
{
    // Rows added after those a sort has copied are copied in their turn.
    const bool restart = m_run && first < m_run->copied;
    if (m_kept && first < m_kept->copied)
        dropKept();
    placeInserted(first, last);
    if (restart)
        restartRun();
}

void ListSortProxy::placeInserted(int first, int last)
{
    const int added = last - first + 1;
    if (m_keysColumn >= 0 && size_t(first) < m_keys.size()) {
        m_keys.insert(m_keys.begin() + first, size_t(added), NoKey);
        if (m_keysType != SortType::Text) {
            for (int row = first; row <= last; ++row)
                m_keys[size_t(row)] = SortKeys::keyOf(cellText(row, m_keysColumn), m_keysType);
        }
    }
    // An empty list's first rows are a new list to the view: it takes a reset in about
    // half the time it takes rows inserted, and there is no selection to keep.
    if (m_rowCount == 0) {
        // Many are shown as they came while the thread sorts them.
        const bool later = sorted() && added > SortAtOnceRows;
        beginResetModel();
        m_rowCount = added;
        if (later) {
            m_toSource.resize(size_t(added));
            std::iota(m_toSource.begin(), m_toSource.end(), 0);
            m_toView = m_toSource;
            m_tail = true;
        } else if (sorted()) {
            sortAll();
        }
        endResetModel();
        if (later) {
            dropKept();
            startRun(m_column, m_order);
        }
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
    if (!between && (m_run || m_tail ||
                     (m_toSource.size() > size_t(SortAtOnceRows) && added > PlaceAtOnceRows))) {
        // Rows already waiting below an order no sort will finish are sorted again
        // with the rest.
        const bool waiting = m_tail;
        m_tail = true;
        if (m_run)
            return;
        if (waiting)
            startRun(m_column, m_order);
        else
            mergeLater(m_toSource.size() - size_t(added));
        return;
    }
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
    dropKept();
    if (size_t(first) < m_keys.size())
        m_keys.erase(m_keys.begin() + first,
                     m_keys.begin() + std::min<qsizetype>(last + 1, qsizetype(m_keys.size())));
    if (!sorted()) {
        m_rowCount -= removed;
        endRemoveRows();
    } else {
        m_toView.erase(m_toView.begin() + first, m_toView.begin() + last + 1);
        for (int &row : m_toSource) {
            if (row > last)
                row -= removed;
        }
    }
    if (m_run && first < m_run->copied)
        restartRun();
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
    // A sort on its way copies the changed texts again before it ends; many at once,
    // it starts again.
    if (texts && m_run && covers(m_run->column) && firstRow < m_run->copied) {
        const int end = std::min(lastRow + 1, m_run->copied);
        if ((m_run->changed.size() + size_t(end - firstRow)) * PlaceAtMostOneIn >
            size_t(m_run->copied)) {
            restartRun();
        } else {
            for (int row = firstRow; row < end; ++row)
                m_run->changed.push_back(row);
        }
    }
    if (texts && m_kept && covers(m_kept->column) && firstRow < m_kept->copied)
        dropKept();
    if (texts && m_keysColumn >= 0 && covers(m_keysColumn)) {
        for (int row = firstRow; row <= lastRow && size_t(row) < m_keys.size(); ++row)
            m_keys[size_t(row)] = SortKeys::keyOf(cellText(row, m_keysColumn), m_keysType);
    }
    if (!sorted()) {
        emit dataChanged(index(firstRow, topLeft.column()), index(lastRow, bottomRight.column()),
                         roles);
        return;
    }
    // A run for the order shown places them itself.
    const bool runPlaces = m_run && m_run->column == m_column && m_run->order == m_order;
    if (texts && covers(m_column) && !runPlaces) {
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
