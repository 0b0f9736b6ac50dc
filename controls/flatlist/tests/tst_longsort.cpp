// Long lists are sorted on a thread of their own while the list stays in use: what
// comes of rows added, changed and removed meanwhile, of a second sort asked for
// before the first ends, and of a list that goes or is emptied while it sorts.
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/dates.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

using rowlane::ListItem;
using rowlane::ListViewCtrl;
using rowlane::SortType;

namespace {

// Longer than a list sorted at once.
constexpr int Rows = 40000;

// Row n's value in a column of the type given: few values, so many rows are equal,
// and now and then a blank or (unless `readable`) a cell that reads as no number or date.
QString valueOf(SortType type, int n, bool readable)
{
    const int v = int((qint64(n) * 7919) % 397);
    if (v % 41 == 0)
        return QString();
    if (v % 43 == 0 && !readable)
        return QStringLiteral("n/a");
    switch (type) {
    case SortType::Number:
        return QString::number(v % 97 - 40);
    case SortType::Date:
        return QStringLiteral("%1/%2/20%3 %4:00:00")
            .arg(1 + v % 28, 2, 10, QLatin1Char('0'))
            .arg(1 + v / 28 % 12, 2, 10, QLatin1Char('0'))
            .arg(10 + v % 13)
            .arg(v % 24, 2, 10, QLatin1Char('0'));
    case SortType::Text:
        break;
    }
    return QStringLiteral("%1 subject %2").arg(v % 2 ? "RE:" : "re:").arg(v % 89);
}

// A shown list: the sorted column, of the type given (none set when `typed` is false:
// its cells then read as that type, or as no number or date for text), and each row's
// own number, which no two rows share.
struct LongList
{
    ListViewCtrl list;
    SortType type;
    bool readable;
    int next = 0;
    LongList(SortType type, int rows, bool typed = true) : type(type), readable(!typed)
    {
        list.ColumnHeaders().Add(QStringLiteral("v"), QStringLiteral("Value"), 1500);
        list.ColumnHeaders().Add(QStringLiteral("n"), QStringLiteral("Row"), 1000);
        if (typed)
            list.ColumnHeaders().Item(1).setSortType(type);
        add(rows);
        list.resize(300, 300);
        list.show();
    }
    void add(int count)
    {
        QList<QStringList> rows;
        for (int i = 0; i < count; ++i, ++next)
            rows.append({valueOf(type, next, readable), QString::number(next)});
        list.ListItems().AddRows(rows);
    }
    rowlane::ListSortProxy *proxy() const { return list.sortProxy(); }
};

// A cell as a number or a date, NaN when it reads as neither.
double keyOf(SortType type, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NAN;
    if (type == SortType::Number) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : NAN;
    }
    QDate day;
    QTime time;
    if (!platform::dates::readDayFirst(t, day, time))
        return NAN;
    return double(day.toJulianDay()) * 86400000.0 + time.msecsSinceStartOfDay();
}

// The row numbers in the order one stable sort of the list's rows gives: cells that
// read as no number or date first, by their texts; text without regard to case.
QStringList expectedOrder(const LongList &l, SortType type, bool descending)
{
    const rowlane::ListItemsModel &model = *l.list.itemsModel();
    std::vector<int> rows(size_t(model.count()));
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<QString> texts;
    std::vector<double> keys;
    for (int row : rows) {
        texts.push_back(model.cell(row, 0));
        keys.push_back(type == SortType::Text ? NAN : keyOf(type, texts.back()));
    }
    const auto compare = [&](int a, int b) {
        const bool aKey = !std::isnan(keys[a]), bKey = !std::isnan(keys[b]);
        if (aKey != bKey)
            return aKey ? 1 : -1;
        if (aKey)
            return keys[a] < keys[b] ? -1 : (keys[b] < keys[a] ? 1 : 0);
        return texts[a].compare(texts[b], Qt::CaseInsensitive);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return descending ? compare(a, b) > 0 : compare(a, b) < 0;
    });
    QStringList numbers;
    for (int row : rows)
        numbers << model.cell(row, 1);
    return numbers;
}

QStringList shownNumbers(const ListViewCtrl &list)
{
    QStringList numbers;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        numbers << list.model()->index(row, 1).data().toString();
    return numbers;
}

// Runs `step` in each turn of the event loop, a turn at a time, until it returns false.
void eachTurn(const std::function<bool()> &step)
{
    bool more = true;
    while (more) {
        QTimer tick;
        tick.setSingleShot(true);
        bool ran = false;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            more = step();
            ran = true;
        });
        tick.start(0);
        while (!ran)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool waitForTheSort(const ListViewCtrl &list)
{
    return QTest::qWaitFor([&] { return !list.sortProxy()->sorting(); }, 60000);
}

} // namespace

class TestLongSort : public QObject
{
    Q_OBJECT
private slots:
    void typedColumnsSortOnTheThread_data();
    void typedColumnsSortOnTheThread();
    void rowsAddedWhileSortingAreSortedIn_data();
    void rowsAddedWhileSortingAreSortedIn();
    void rowsChangedOrRemovedWhileSorting_data();
    void rowsChangedOrRemovedWhileSorting();
    void aSecondSortReplacesTheFirst();
    void aTypeSetWhileSortingSortsByIt();
    void aListThatGoesWhileSortingTakesItsSortAlong_data();
    void aListThatGoesWhileSortingTakesItsSortAlong();
    void anEmptiedListKeepsTheSortAskedFor();
    void aSortedListFilledInBatchesEndsInTheSortsOrder_data();
    void aSortedListFilledInBatchesEndsInTheSortsOrder();
    void rowsTakenOutWhileBatchesAreMerged_data();
    void rowsTakenOutWhileBatchesAreMerged();
    void aListClosedWhileItFillsSorted();
};

void TestLongSort::typedColumnsSortOnTheThread_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("order");
    for (const int order : {0, 1}) {
        const char *way = order ? "descending" : "ascending";
        QTest::addRow("text-%s", way) << SortType::Text << true << order;
        QTest::addRow("number-%s", way) << SortType::Number << true << order;
        QTest::addRow("date-%s", way) << SortType::Date << true << order;
    }
    // A column with no type set is typed by its cells.
    QTest::addRow("text-found") << SortType::Text << false << 0;
    QTest::addRow("number-found") << SortType::Number << false << 1;
    QTest::addRow("date-found") << SortType::Date << false << 0;
}

// The order and the column's type are those a sort at once would give, and the list
// keeps its old order, in use, until the new one is put in whole.
void TestLongSort::typedColumnsSortOnTheThread()
{
    QFETCH(SortType, type);
    QFETCH(bool, typed);
    QFETCH(int, order);
    LongList l(type, Rows, typed);
    const QStringList before = shownNumbers(l.list);
    l.list.setSelectedItem(l.list.ListItems().Item(101));
    QSignalSpy layouts(l.list.model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy sorting(l.proxy(), &rowlane::ListSortProxy::sortingChanged);

    l.list.sortBy(0, order);
    QVERIFY(l.proxy()->sorting());
    QCOMPARE(l.list.Sorted(), true);
    QCOMPARE(l.list.viewport()->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(shownNumbers(l.list), before);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(layouts.size(), 1);
    QCOMPARE(sorting.size(), 2);
    QCOMPARE(l.list.viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, type, order == 1));
    QCOMPARE(l.list.ColumnHeaders().Item(1).sortType(), type);
    QCOMPARE(l.list.SelectedItem().Index(), 101);
    QCOMPARE(l.list.currentIndex().row(), int(shownNumbers(l.list).indexOf(QStringLiteral("100"))));
}

void TestLongSort::rowsAddedWhileSortingAreSortedIn_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("order");
    // Few rows a turn are put in as the order is shown; many are sorted in first.
    QTest::addRow("text-few") << SortType::Text << 7 << 0;
    QTest::addRow("number-few") << SortType::Number << 7 << 1;
    QTest::addRow("date-many") << SortType::Date << 3000 << 0;
    QTest::addRow("text-many") << SortType::Text << 3000 << 1;
}

// Rows added in every turn while the sort is made, as a filling folder adds them, end
// where one sort of the whole list puts them, in the sort that is shown.
void TestLongSort::rowsAddedWhileSortingAreSortedIn()
{
    QFETCH(SortType, type);
    QFETCH(int, batch);
    QFETCH(int, order);
    LongList l(type, Rows);
    l.list.setSelectedItem(l.list.ListItems().Item(7));
    l.list.sortBy(0, order);
    int turns = 0;
    eachTurn([&] {
        l.add(batch);
        return l.proxy()->sorting() && ++turns < 40;
    });
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, type, order == 1));
    QCOMPARE(l.list.SelectedItem().Index(), 7);
    // Rows added once it is shown go to their places in it.
    l.add(5);
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, type, order == 1));
}

void TestLongSort::rowsChangedOrRemovedWhileSorting_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("changed") << QStringLiteral("changed");
    QTest::newRow("many-changed") << QStringLiteral("many-changed");
    QTest::newRow("removed") << QStringLiteral("removed");
    QTest::newRow("removed-below-a-long-list") << QStringLiteral("removed-below");
    QTest::newRow("inserted-at-the-top") << QStringLiteral("inserted");
}

// Rows changed, removed or put between others while the sort is made never leave a
// row out of place or shown twice: the order shown is that of one sort of the rows
// that are left, and the selected row stays selected.
void TestLongSort::rowsChangedOrRemovedWhileSorting()
{
    QFETCH(QString, what);
    LongList l(SortType::Number, Rows);
    rowlane::ListItemCollection &items = l.list.ListItems();
    l.list.setSelectedItem(items.Item(Rows - 1));
    const QString selected = items.Item(Rows - 1).SubItems(1);
    l.list.sortBy(0, 0);
    int turns = 0;
    eachTurn([&] {
        ++turns;
        if (what == QLatin1String("changed")) {
            items.Item(1 + (turns * 997) % items.Count()).setText(QString::number(-turns));
        } else if (what == QLatin1String("many-changed")) {
            for (int i = 0; i < 500; ++i)
                items.Item(1 + (turns * 997 + i * 31) % items.Count()).setText(QStringLiteral("7"));
        } else if (what == QLatin1String("removed")) {
            items.Remove(1 + (turns * 997) % (items.Count() - 1));
        } else if (what == QLatin1String("removed-below")) {
            // Down to a list short enough to be sorted at once.
            for (int i = 0; i < 4000 && items.Count() > 2; ++i)
                items.Remove(1);
        } else {
            items.Insert(1, QStringLiteral("top%1").arg(turns), QString::number(turns % 5));
            items.Item(1).setSubItems(1, QStringLiteral("top%1").arg(turns));
        }
        return l.proxy()->sorting() && turns < 30;
    });
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Number, false));
    QCOMPARE(l.list.model()->rowCount(), items.Count());
    QCOMPARE(l.list.SelectedItem().SubItems(1), selected);
}

// A sort asked for while another is made replaces it: the first one's order is never
// shown, and the list ends in the last one's.
void TestLongSort::aSecondSortReplacesTheFirst()
{
    LongList l(SortType::Text, Rows);
    QList<QPair<int, int>> shownOrders;
    connect(l.list.model(), &QAbstractItemModel::layoutChanged, this, [&] {
        shownOrders.append({l.proxy()->sortColumn(), int(l.proxy()->sortOrder())});
    });
    QSignalSpy sorting(l.proxy(), &rowlane::ListSortProxy::sortingChanged);
    l.list.sortBy(0, 0);
    int turns = 0;
    eachTurn([&] {
        if (++turns == 3)
            l.list.sortBy(0, 1);
        if (turns == 6)
            l.list.sortBy(1, 0);
        if (turns == 9)
            l.list.sortBy(0, 1);
        return turns < 9;
    });
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownOrders, (QList<QPair<int, int>>{{0, 1}}));
    QCOMPARE(sorting.size(), 2);
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Text, true));
    // Back to the order shown: nothing is sorted.
    l.list.sortBy(1, 0);
    l.list.sortBy(0, 1);
    QVERIFY(!l.proxy()->sorting());
    QCOMPARE(shownOrders.size(), 1);
}

// A type given to the column while it sorts is the one its order ends in.
void TestLongSort::aTypeSetWhileSortingSortsByIt()
{
    LongList l(SortType::Number, Rows, false);
    l.list.sortBy(0, 0);
    int turns = 0;
    eachTurn([&] { return ++turns < 3; });
    QVERIFY(l.proxy()->sorting());
    l.list.ColumnHeaders().Item(1).setSortType(SortType::Text);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Text, false));
    QVERIFY(shownNumbers(l.list) != expectedOrder(l, SortType::Number, false));
}

void TestLongSort::aListThatGoesWhileSortingTakesItsSortAlong_data()
{
    QTest::addColumn<int>("turns");
    // While the texts are copied, and once they are sorted on the thread.
    QTest::newRow("copying") << 1;
    QTest::newRow("sorting") << 40;
}

// A list closed while it sorts, as a log-off closes its window, ends its sort with it:
// nothing of it reaches the list later.
void TestLongSort::aListThatGoesWhileSortingTakesItsSortAlong()
{
    QFETCH(int, turns);
    auto l = std::make_unique<LongList>(SortType::Text, 4 * Rows);
    QPointer<rowlane::ListSortProxy> proxy = l->proxy();
    l->list.sortBy(0, 0);
    int turn = 0;
    eachTurn([&] { return ++turn < turns; });
    QVERIFY(proxy->sorting());
    l.reset();
    QVERIFY(proxy.isNull());
    // What the thread would have sent finds no list.
    eachTurn([&] { return ++turn < turns + 20; });
}

// A list emptied while it sorts, as a folder left for another, shows the rows it
// takes next in the sort asked for.
void TestLongSort::anEmptiedListKeepsTheSortAskedFor()
{
    LongList l(SortType::Number, Rows);
    l.list.sortBy(0, 1);
    int turn = 0;
    eachTurn([&] { return ++turn < 5; });
    QVERIFY(l.proxy()->sorting());
    l.list.ListItems().Clear();
    QVERIFY(!l.proxy()->sorting());
    l.add(500);
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Number, true));
    // Many rows at once are merged in on the thread.
    l.add(Rows);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Number, true));
}

// Rows added to the end of a sorted list turn by turn, in batches that grow as a
// folder's fill makes them, with a tag each.
void fillInBatches(LongList &l, int rows, const std::function<void(int turn)> &meanwhile = {})
{
    int batch = 100, turn = 0;
    eachTurn([&] {
        const int first = l.list.ListItems().Count();
        const int n = std::min(batch, rows - l.next);
        l.add(n);
        for (int row = first; row < first + n; ++row)
            l.list.itemsModel()->setTag(row, l.list.itemsModel()->cell(row, 1).toInt());
        batch = std::min(batch * 2, 6000);
        if (meanwhile)
            meanwhile(++turn);
        return l.next < rows;
    });
}

void TestLongSort::aSortedListFilledInBatchesEndsInTheSortsOrder_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("firstBatch");
    for (const int order : {0, 1}) {
        const char *way = order ? "descending" : "ascending";
        QTest::addRow("text-%s", way) << SortType::Text << true << order << 0;
        QTest::addRow("number-%s", way) << SortType::Number << true << order << 0;
        QTest::addRow("date-%s", way) << SortType::Date << true << order << 0;
    }
    QTest::addRow("number-found") << SortType::Number << false << 1 << 0;
    QTest::addRow("date-found") << SortType::Date << false << 0 << 0;
    // A first batch too long to sort in a turn, the rest as they come.
    QTest::addRow("text-long-first-batch") << SortType::Text << true << 0 << Rows / 2;
}

// A list shown sorted while a folder fills it, as when the folder is switched to: it
// ends with every row once, in the order one sort of all of them gives, each with its
// own tag, and the selected row still selected.
void TestLongSort::aSortedListFilledInBatchesEndsInTheSortsOrder()
{
    QFETCH(SortType, type);
    QFETCH(bool, typed);
    QFETCH(int, order);
    QFETCH(int, firstBatch);
    LongList l(type, 0, typed);
    l.list.sortBy(0, order);
    if (firstBatch) {
        l.add(firstBatch);
        QCOMPARE(l.list.model()->rowCount(), firstBatch);
    } else {
        l.add(50);
        l.list.setSelectedItem(l.list.ListItems().Item(30));
    }
    const QString selected = l.list.ListItems().Item(30).SubItems(1);
    fillInBatches(l, 3 * Rows);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, type, order == 1));
    const rowlane::ListItemsModel &model = *l.list.itemsModel();
    for (int row = l.list.ListItems().Count() - 2 * Rows; row < model.count(); ++row)
        QCOMPARE(model.tag(row).toInt(), row);
    if (!firstBatch)
        QCOMPARE(l.list.SelectedItem().SubItems(1), selected);
    // A few rows more go to their places at once.
    l.add(3);
    QVERIFY(!l.proxy()->sorting());
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, type, order == 1));
}

void TestLongSort::rowsTakenOutWhileBatchesAreMerged_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("removed") << QStringLiteral("removed");
    QTest::newRow("changed") << QStringLiteral("changed");
    QTest::newRow("cleared") << QStringLiteral("cleared");
    // The keys are let go of, as when a column is given a type.
    QTest::newRow("other-column-typed") << QStringLiteral("typed");
}

// Rows removed or changed, the list emptied or another column typed while the batches
// of a fill are merged in: no row is left out of place, shown twice or lost.
void TestLongSort::rowsTakenOutWhileBatchesAreMerged()
{
    QFETCH(QString, what);
    LongList l(SortType::Text, 0);
    l.list.sortBy(0, 1);
    l.add(Rows / 2);
    rowlane::ListItemCollection &items = l.list.ListItems();
    int took = 0;
    fillInBatches(l, 3 * Rows, [&](int turn) {
        if (!l.proxy()->sorting() || took >= 6 || turn % 2)
            return;
        ++took;
        if (what == QLatin1String("removed")) {
            items.Remove(1 + (turn * 997) % items.Count());
            items.Remove(items.Count());
        } else if (what == QLatin1String("changed")) {
            items.Item(1 + (turn * 997) % items.Count()).setText(QStringLiteral("zz %1").arg(turn));
        } else if (what == QLatin1String("typed")) {
            l.list.ColumnHeaders().Item(2).setSortType(took % 2 ? SortType::Number
                                                                : SortType::Text);
        } else if (took == 3) {
            items.Clear();
        }
    });
    QVERIFY(took > 0);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(l.list.model()->rowCount(), items.Count());
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Text, true));
    // Rows added after it still find their places.
    l.add(Rows / 4);
    QVERIFY(waitForTheSort(l.list));
    QCOMPARE(shownNumbers(l.list), expectedOrder(l, SortType::Text, true));
}

// A window closed while its sorted list fills, as a log-off closes it: the merge on
// its way goes with it, and nothing of it reaches the list later.
void TestLongSort::aListClosedWhileItFillsSorted()
{
    auto l = std::make_unique<LongList>(SortType::Text, 0);
    QPointer<rowlane::ListSortProxy> proxy = l->proxy();
    l->list.sortBy(0, 0);
    l->add(Rows);
    int turn = 0;
    eachTurn([&] {
        l->add(2000);
        return ++turn < 10;
    });
    QVERIFY(proxy->sorting());
    l.reset();
    QVERIFY(proxy.isNull());
    eachTurn([&] { return ++turn < 40; });
}

QTEST_MAIN(TestLongSort)
#include "tst_longsort.moc"
