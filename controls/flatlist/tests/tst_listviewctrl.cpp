#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/comerror.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using rowlane::ListItem;
using rowlane::ListViewCtrl;
using rowlane::SortType;

namespace {

// The first column's texts in the order the list shows them.
QStringList shown(const ListViewCtrl &list, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts << list.model()->index(row, column).data().toString();
    return texts;
}

// A shown list with one column of the type given, filled with the texts.
struct OneColumn
{
    ListViewCtrl list;
    OneColumn(SortType type, const QStringList &texts)
    {
        list.ColumnHeaders().Add(QStringLiteral("c"), QStringLiteral("Column"), 1500);
        list.ColumnHeaders().Item(1).setSortType(type);
        for (const QString &text : texts)
            list.ListItems().Add(QString(), text);
        list.resize(300, 300);
        list.show();
    }
};

QRect rowRect(const ListViewCtrl &list, int row)
{
    return list.visualRect(list.model()->index(row, 0));
}

// A shown list of `rows` rows in three columns wider than the list, row r reading
// "r" in the first column.
struct ThreeColumns
{
    ListViewCtrl list;
    explicit ThreeColumns(int rows)
    {
        for (const char *key : {"a", "b", "c"})
            list.ColumnHeaders().Add(QString::fromLatin1(key), QString::fromLatin1(key), 3000);
        QList<QStringList> texts;
        for (int row = 0; row < rows; ++row)
            texts.append({QString::number(row), QStringLiteral("b"), QStringLiteral("c")});
        list.ListItems().AddRows(texts);
        list.resize(300, 200);
        list.show();
    }
};

} // namespace

class TestListViewCtrl : public QObject
{
    Q_OBJECT
private slots:
    void typedSort_data();
    void typedSort();
    void sortedListPlacesNewRows();
    void changedCellIsSortedAgain();
    void unsortingGivesTheAddedOrder();
    void sortedOrderFollowsRowsThatComeAndGo();
    void batchesAddedWhileSortedGoWhereASortPutsThem_data();
    void batchesAddedWhileSortedGoWhereASortPutsThem();
    void columnWidthsInPixels();
    void positionsMoveColumns();
    void columnAndItemErrors();
    void selectedItemThroughTheSort();
    void viewModes();
    void labelEdit_data();
    void labelEdit();
    void checkboxesReportChecks();
    void keysMoveByWholeRows_data();
    void keysMoveByWholeRows();
    void endKeepsTheTopRowAtTheTop();
    void rowsTakeTheFirstRowsHeight();
    void firstFillMakesTheRowsOnce();
    void rowsRemovedTogetherLeaveTheHeaderOnce_data();
    void rowsRemovedTogetherLeaveTheHeaderOnce();
    void typingFindsRows_data();
    void typingFindsRows();
    void doubleClickBesideTheCells();
};

void TestListViewCtrl::typedSort_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("numbers") << SortType::Number << QStringList{"10", "9", "100", "-2", "2.5"}
                             << QStringList{"-2", "2.5", "9", "10", "100"};
    QTest::newRow("numbers-with-blanks") << SortType::Number << QStringList{"10", "", "n/a", "9"}
                                         << QStringList{"", "n/a", "9", "10"};
    QTest::newRow("dates") << SortType::Date
                           << QStringList{"02/01/2024 10:00:00", "15/12/2023 09:00:00",
                                          "01/02/2024", "02/01/2024 09:59:59"}
                           << QStringList{"15/12/2023 09:00:00", "02/01/2024 09:59:59",
                                          "02/01/2024 10:00:00", "01/02/2024"};
    QTest::newRow("bad-dates-first")
        << SortType::Date << QStringList{"01/01/2020", "31/02/2020", ""}
        << QStringList{"", "31/02/2020", "01/01/2020"};
    QTest::newRow("text-ignores-case") << SortType::Text << QStringList{"b", "A", "c", "10", "9"}
                                       << QStringList{"10", "9", "A", "b", "c"};
}

void TestListViewCtrl::typedSort()
{
    QFETCH(SortType, type);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    OneColumn f(type, texts);
    f.list.sortBy(0, 0);
    QCOMPARE(shown(f.list), ascending);
    f.list.setSortOrder(1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(shown(f.list), descending);
}

void TestListViewCtrl::sortedListPlacesNewRows()
{
    OneColumn f(SortType::Number, {"5", "1"});
    f.list.setSorted(true);
    f.list.ListItems().Add(QString(), QStringLiteral("3"));
    f.list.ListItems().AddRows({{QStringLiteral("20")}, {QStringLiteral("0")}});
    QCOMPARE(shown(f.list), (QStringList{"0", "1", "3", "5", "20"}));
}

void TestListViewCtrl::changedCellIsSortedAgain()
{
    OneColumn f(SortType::Number, {"1", "2", "3"});
    f.list.setSorted(true);
    QCOMPARE(shown(f.list), (QStringList{"1", "2", "3"}));
    f.list.ListItems().Item(1).setText(QStringLiteral("30"));
    QCOMPARE(shown(f.list), (QStringList{"2", "3", "30"}));
}

void TestListViewCtrl::unsortingGivesTheAddedOrder()
{
    OneColumn f(SortType::Text, {"b", "c", "a"});
    f.list.setSorted(true);
    QCOMPARE(shown(f.list), (QStringList{"a", "b", "c"}));
    f.list.setSorted(false);
    QCOMPARE(shown(f.list), (QStringList{"b", "c", "a"}));
}

// The order a sorted list must show: its rows in the order they were added, stably
// sorted by number, cells that are no number first, by their text.
QStringList expectedOrder(ListViewCtrl &list, bool descending)
{
    QList<ListItem> items;
    for (int i = 1; i <= list.ListItems().Count(); ++i)
        items << list.ListItems().Item(i);
    const auto compare = [](const ListItem &a, const ListItem &b) {
        bool aNumber = false, bNumber = false;
        const double x = a.Text().toDouble(&aNumber), y = b.Text().toDouble(&bNumber);
        if (aNumber != bNumber)
            return aNumber ? 1 : -1;
        if (aNumber)
            return x < y ? -1 : (y < x ? 1 : 0);
        return a.Text().compare(b.Text(), Qt::CaseInsensitive);
    };
    std::stable_sort(items.begin(), items.end(), [&](const ListItem &a, const ListItem &b) {
        return descending ? compare(a, b) > 0 : compare(a, b) < 0;
    });
    QStringList keys;
    for (const ListItem &item : items)
        keys << item.Key();
    return keys;
}

QStringList shownKeys(const ListViewCtrl &list)
{
    QStringList keys;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        keys << ListItem(const_cast<ListViewCtrl *>(&list),
                         list.rowOfViewIndex(list.model()->index(row, 0)))
                    .Key();
    return keys;
}

// Rows added, changed and removed while sorted go to the places a new sort would give
// them, equal rows in the order they were added, and the selected row stays selected.
void TestListViewCtrl::sortedOrderFollowsRowsThatComeAndGo()
{
    ListViewCtrl list;
    list.ColumnHeaders().Add(QStringLiteral("c"), QStringLiteral("Column"), 1500);
    list.ColumnHeaders().Item(1).setSortType(SortType::Number);
    list.resize(300, 300);
    list.show();
    // Few values, so many rows are equal; some cells are blank or no number.
    int next = 0;
    const auto text = [](int n) {
        const int v = (n * 7) % 13;
        return v == 11 ? QString() : v == 12 ? QStringLiteral("n/a") : QString::number(v % 5);
    };
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++next)
            list.ListItems().Add(QStringLiteral("k%1").arg(next), text(next));
    };
    add(40);
    list.sortBy(0, 0);
    QCOMPARE(shownKeys(list), expectedOrder(list, false));
    list.setSelectedItem(list.ListItems().Item(QStringLiteral("k7")));

    add(25);
    QCOMPARE(shownKeys(list), expectedOrder(list, false));
    list.ListItems().Insert(3, QStringLiteral("inserted"), QStringLiteral("2"));
    QCOMPARE(shownKeys(list), expectedOrder(list, false));
    for (const char *key : {"k3", "k20", "k64"})
        list.ListItems().Item(QString::fromLatin1(key)).setText(QStringLiteral("1"));
    list.ListItems().Item(QStringLiteral("k30")).setText(QStringLiteral("x"));
    QCOMPARE(shownKeys(list), expectedOrder(list, false));
    for (const char *key : {"k0", "k12", "k63", "inserted"})
        list.ListItems().Remove(QString::fromLatin1(key));
    QCOMPARE(shownKeys(list), expectedOrder(list, false));
    QCOMPARE(list.SelectedItem().Key(), QStringLiteral("k7"));

    list.setSortOrder(1);
    QCOMPARE(shownKeys(list), expectedOrder(list, true));
    add(10);
    list.ListItems().Item(QStringLiteral("k5")).setText(QStringLiteral("-1"));
    QCOMPARE(shownKeys(list), expectedOrder(list, true));
    QCOMPARE(list.SelectedItem().Key(), QStringLiteral("k7"));
    QCOMPARE(list.currentIndex().row(), int(shownKeys(list).indexOf(QStringLiteral("k7"))));
    list.setSorted(false);
    QStringList added;
    for (int i = 1; i <= list.ListItems().Count(); ++i)
        added << list.ListItems().Item(i).Key();
    QCOMPARE(shownKeys(list), added);
    QCOMPARE(list.SelectedItem().Key(), QStringLiteral("k7"));
}

// A list of two columns: the sorted one, of the type given, and each row's number.
struct SortedPair
{
    ListViewCtrl list;
    SortedPair(SortType type, const QList<QStringList> &rows, int order)
    {
        list.ColumnHeaders().Add(QStringLiteral("v"), QStringLiteral("Value"), 1500);
        list.ColumnHeaders().Add(QStringLiteral("n"), QStringLiteral("Row"), 1000);
        list.ColumnHeaders().Item(1).setSortType(type);
        list.ListItems().AddRows(rows);
        list.sortBy(0, order);
    }
};

void TestListViewCtrl::batchesAddedWhileSortedGoWhereASortPutsThem_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("order");
    const QStringList texts{"b", "A", "", "a", "c10", "C9", "B"};
    const QStringList numbers{"5", "-1", "", "n/a", "5.0", "12", "0", "x"};
    const QStringList dates{"02/01/2024 10:00:00", "",
                            "15/12/2023",          "31/02/2020",
                            "02/01/2024 10:00:00", "15/12/2023 00:00:00",
                            "01/01/2025 23:59:59"};
    for (const int order : {0, 1}) {
        const char *way = order ? "descending" : "ascending";
        QTest::addRow("text-%s", way) << SortType::Text << texts << order;
        QTest::addRow("number-%s", way) << SortType::Number << numbers << order;
        QTest::addRow("date-%s", way) << SortType::Date << dates << order;
    }
}

// Rows added in batches to the end of a sorted list, as a long folder fills it, take
// the places one sort of the whole list gives them, equal rows in the order they were
// added, and the selected row stays selected.
void TestListViewCtrl::batchesAddedWhileSortedGoWhereASortPutsThem()
{
    QFETCH(SortType, type);
    QFETCH(QStringList, values);
    QFETCH(int, order);
    QList<QStringList> rows;
    const auto more = [&](int count) {
        QList<QStringList> batch;
        for (int i = 0; i < count; ++i) {
            const int n = int(rows.size());
            batch.append({values[(n * 5 + n / 7) % values.size()], QString::number(n)});
            rows.append(batch.last());
        }
        return batch;
    };
    SortedPair filling(type, more(200), order);
    filling.list.resize(300, 300);
    filling.list.show();
    filling.list.setSelectedItem(filling.list.ListItems().Item(18));
    // Small batches, then one large enough that the whole list is sorted again.
    for (const int count : {1, 9, 24, 3, 30, 120, 2}) {
        filling.list.ListItems().AddRows(more(count));
        SortedPair once(type, rows, order);
        QCOMPARE(shown(filling.list, 1), shown(once.list, 1));
        QCOMPARE(filling.list.SelectedItem().Index(), 18);
        QCOMPARE(filling.list.currentIndex().row(),
                 int(shown(filling.list, 1).indexOf(QStringLiteral("17"))));
    }
}

void TestListViewCtrl::columnWidthsInPixels()
{
    ListViewCtrl list;
    auto &columns = list.ColumnHeaders();
    columns.Add(QStringLiteral("a"), QStringLiteral("A"), 1200);
    columns.Add(QStringLiteral("b"), QStringLiteral("B"), 800);
    columns.Add(QStringLiteral("c"), QStringLiteral("C"), 1500);
    // 15 twips to the pixel; edges are rounded, so the columns add up to the twips.
    QCOMPARE(list.header()->sectionSize(0), 80);
    QCOMPARE(list.header()->sectionSize(1), 53);
    QCOMPARE(list.header()->sectionSize(2), 100);
    QCOMPARE(columns.Item(2).Width(), 800.f);
    QCOMPARE(columns.Item(3).Left(), 2000.f);
    columns.Item(2).setWidth(0);
    QCOMPARE(list.header()->sectionSize(1), 0);
    QCOMPARE(columns.Item(3).Left(), 1200.f);
}

void TestListViewCtrl::positionsMoveColumns()
{
    ListViewCtrl list;
    auto &columns = list.ColumnHeaders();
    for (const char *key : {"a", "b", "c"})
        columns.Add(QString::fromLatin1(key), QString::fromLatin1(key).toUpper(), 1500);
    columns.Item(3).setPosition(1);
    QCOMPARE(columns.Item(3).Position(), 1);
    QCOMPARE(columns.Item(1).Position(), 2);
    QCOMPARE(columns.Item(2).Position(), 3);
    QCOMPARE(columns.Item(1).Left(), 1500.f);
    QCOMPARE(columns.Item(1).Index(), 1);
    QCOMPARE(columns.Item(QStringLiteral("c")).Index(), 3);
}

void TestListViewCtrl::columnAndItemErrors()
{
    ListViewCtrl list;
    list.ColumnHeaders().Add(QStringLiteral("a"), QStringLiteral("A"));
    const auto number = [](auto &&call) {
        try {
            call();
        } catch (const platform::ComError &e) {
            return e.number();
        }
        return 0L;
    };
    QCOMPARE(number([&] { list.ColumnHeaders().Add(QStringLiteral("a")); }), 35602L);
    QCOMPARE(number([&] { list.ColumnHeaders().Item(2); }), 35600L);
    QCOMPARE(number([&] { list.ColumnHeaders().Item(QStringLiteral("z")); }), 35601L);
    list.ListItems().Add(QStringLiteral("1A"), QStringLiteral("one"));
    QCOMPARE(number([&] { list.ListItems().Add(QStringLiteral("1A")); }), 35602L);
    QCOMPARE(number([&] { list.ListItems().Item(0); }), 35600L);
    QCOMPARE(number([&] { list.ListItems().Item(QStringLiteral("2A")); }), 35601L);
    QCOMPARE(list.ListItems().Item(QStringLiteral("1A")).Text(), QStringLiteral("one"));
}

void TestListViewCtrl::selectedItemThroughTheSort()
{
    OneColumn f(SortType::Number, {"3", "1", "2"});
    f.list.setSorted(true);
    ListItem three = f.list.ListItems().Item(1);
    QVERIFY(f.list.SelectedItem().isNull());
    f.list.setSelectedItem(three);
    QCOMPARE(f.list.SelectedItem(), three);
    QVERIFY(three.Selected());
    QCOMPARE(f.list.currentIndex().row(), 2);
    ListItem one = f.list.ListItems().Item(2);
    one.setSelected(true);
    QVERIFY(one.Selected());
}

void TestListViewCtrl::viewModes()
{
    ListViewCtrl list;
    list.ColumnHeaders().Add(QStringLiteral("a"), QStringLiteral("A"));
    list.ColumnHeaders().Add(QStringLiteral("b"), QStringLiteral("B"));
    list.show();
    list.setView(ListViewCtrl::lvwList);
    QVERIFY(list.header()->isHidden());
    QVERIFY(list.isColumnHidden(1));
    list.setView(ListViewCtrl::lvwReport);
    QVERIFY(!list.header()->isHidden());
    QVERIFY(!list.isColumnHidden(1));
    list.setHideColumnHeaders(true);
    QVERIFY(list.header()->isHidden());
}

void TestListViewCtrl::labelEdit_data()
{
    QTest::addColumn<bool>("cancelBefore");
    QTest::addColumn<bool>("cancelAfter");
    QTest::addColumn<QString>("result");
    QTest::newRow("edited") << false << false << QStringLiteral("renamed");
    QTest::newRow("cancelled-after") << false << true << QStringLiteral("old");
    QTest::newRow("cancelled-before") << true << false << QStringLiteral("old");
}

void TestListViewCtrl::labelEdit()
{
    QFETCH(bool, cancelBefore);
    QFETCH(bool, cancelAfter);
    QFETCH(QString, result);
    OneColumn f(SortType::Text, {"old"});
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.setLabelEdit(true);
    connect(&f.list, &ListViewCtrl::BeforeLabelEdit, [&](bool *cancel) { *cancel = cancelBefore; });
    QString offered;
    connect(&f.list, &ListViewCtrl::AfterLabelEdit, [&](bool *cancel, QString *text) {
        offered = *text;
        *cancel = cancelAfter;
    });
    QSignalSpy opened(&f.list, &ListViewCtrl::labelEditorOpened);
    f.list.setSelectedItem(f.list.ListItems().Item(1));
    f.list.setFocus();
    QTest::keyClick(&f.list, Qt::Key_F2);
    QCOMPARE(opened.count(), cancelBefore ? 0 : 1);
    if (!cancelBefore) {
        auto *editor = qobject_cast<QLineEdit *>(opened.at(0).at(0).value<QWidget *>());
        QVERIFY(editor);
        editor->setText(QStringLiteral("renamed"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(offered, QStringLiteral("renamed"));
    }
    QCOMPARE(f.list.ListItems().Item(1).Text(), result);
}

void TestListViewCtrl::checkboxesReportChecks()
{
    OneColumn f(SortType::Text, {"a", "b"});
    f.list.setCheckboxes(true);
    QSignalSpy checks(&f.list, &ListViewCtrl::ItemCheck);
    f.list.ListItems().Item(2).setChecked(true);
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0).at(0).value<ListItem>().Index(), 2);
    QCOMPARE(f.list.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestListViewCtrl::keysMoveByWholeRows_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("scrolled"); // -1 left, 0 not, 1 right
    QTest::addColumn<bool>("used");
    // -1 stands for the last row, -2 and -3 for the row a viewport's height below and
    // above the top of the row started from.
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0 << 0 << true;
    QTest::newRow("end") << 50 << int(Qt::Key_End) << -1 << 0 << true;
    QTest::newRow("down") << 50 << int(Qt::Key_Down) << 51 << 0 << true;
    QTest::newRow("up") << 50 << int(Qt::Key_Up) << 49 << 0 << true;
    QTest::newRow("down-at-last") << -1 << int(Qt::Key_Down) << -1 << 0 << false;
    QTest::newRow("up-at-first") << 0 << int(Qt::Key_Up) << 0 << 0 << false;
    QTest::newRow("page-down") << 0 << int(Qt::Key_PageDown) << -2 << 0 << true;
    QTest::newRow("page-up") << -1 << int(Qt::Key_PageUp) << -3 << 0 << true;
    QTest::newRow("page-down-at-end") << 95 << int(Qt::Key_PageDown) << -1 << 0 << true;
    QTest::newRow("right-scrolls") << 50 << int(Qt::Key_Right) << 50 << 1 << true;
    QTest::newRow("left-at-edge") << 50 << int(Qt::Key_Left) << 50 << 0 << false;
    QTest::newRow("tab-leaves") << 50 << int(Qt::Key_Tab) << 50 << 0 << false;
}

void TestListViewCtrl::keysMoveByWholeRows()
{
    QFETCH(int, fromRow);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, scrolled);
    QFETCH(bool, used);
    ThreeColumns f(100);
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.setFocus();
    f.list.setCurrentIndex(f.list.model()->index(fromRow == -1 ? 99 : fromRow, 0));
    const int start = f.list.currentIndex().row();
    const int height = f.list.viewport()->height();
    const int top = rowRect(f.list, start).top();
    const int pageBelow = f.list.indexAt(QPoint(1, top + height)).row();
    const int pageAbove = f.list.indexAt(QPoint(1, top - height)).row();
    const auto row = [&](int r) {
        return r == -1 ? 99 : r == -2 ? pageBelow : r == -3 ? pageAbove : r;
    };
    const int before = f.list.horizontalScrollBar()->value();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.list, &press);
    // The row moves, the column stays, and the whole row is selected.
    QCOMPARE(f.list.currentIndex().row(), row(toRow));
    QCOMPARE(f.list.currentIndex().column(), 0);
    QCOMPARE(f.list.SelectedItem().row(), row(toRow));
    const int moved = f.list.horizontalScrollBar()->value() - before;
    QCOMPARE((moved > 0) - (moved < 0), scrolled);
    QCOMPARE(press.isAccepted(), used);
}

void TestListViewCtrl::endKeepsTheTopRowAtTheTop()
{
    ThreeColumns f(1000);
    f.list.resize(300, 207);
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.setFocus();
    f.list.setCurrentIndex(f.list.model()->index(0, 0));
    QTest::keyClick(&f.list, Qt::Key_End);
    QCoreApplication::processEvents();
    QCOMPARE(rowRect(f.list, f.list.verticalScrollBar()->value()).top(), 0);
    const QRect last = f.list.visualRect(f.list.model()->index(999, 0));
    QVERIFY(f.list.viewport()->rect().contains(last));
}

void TestListViewCtrl::rowsTakeTheFirstRowsHeight()
{
    ThreeColumns f(50);
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    const int plain = rowRect(f.list, 0).height();
    QVERIFY(plain > 0);
    QPixmap tall(16, 28);
    tall.fill(Qt::red);
    f.list.setSmallIcons({QIcon(tall)});
    f.list.ListItems().Item(1).setSmallIcon(1);
    QCoreApplication::processEvents();
    const int withIcon = rowRect(f.list, 0).height();
    QVERIFY2(withIcon > plain, qPrintable(QStringLiteral("%1 %2").arg(withIcon).arg(plain)));
    QCOMPARE(rowRect(f.list, 49).height(), withIcon);
    QCOMPARE(f.list.visualRect(f.list.model()->index(3, 2)).height(), withIcon);
    // A first row without the icon, after a sort, gives the plain height back.
    f.list.sortBy(0, 1);
    QCoreApplication::processEvents();
    QCOMPARE(rowRect(f.list, 0).height(), plain);
    QCOMPARE(rowRect(f.list, 49).height(), plain);
}

// An empty list's rows come as a reset: the row header makes them once, at the first
// row's height, and does not make them first at the old height to resize each.
void TestListViewCtrl::firstFillMakesTheRowsOnce()
{
    ThreeColumns f(0);
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    QFont big = f.list.font();
    big.setPointSize(big.pointSize() * 3);
    f.list.setFont(big);
    QHeaderView *rows = f.list.verticalHeader();
    for (const int count : {1000, 400}) {
        f.list.ListItems().Clear();
        QCoreApplication::processEvents();
        QSignalSpy made(rows, &QHeaderView::sectionCountChanged);
        QList<QStringList> texts;
        for (int row = 0; row < count; ++row)
            texts.append({QString::number(row), QStringLiteral("b"), QStringLiteral("c")});
        f.list.ListItems().AddRows(texts);
        QCoreApplication::processEvents();
        // The rows made, leaving out the header's passes over no rows.
        QList<int> counts;
        for (const QList<QVariant> &change : made)
            if (change.at(0).toInt() != change.at(1).toInt())
                counts << change.at(1).toInt();
        QCOMPARE(counts, QList<int>{count});
        const int height = rowRect(f.list, 0).height();
        QVERIFY(height >= QFontMetrics(big).height());
        QCOMPARE(rows->defaultSectionSize(), height);
        QCOMPARE(rowRect(f.list, count - 1).height(), height);
        QCOMPARE(rows->length(), count * height);
    }
}

void TestListViewCtrl::rowsRemovedTogetherLeaveTheHeaderOnce_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::newRow("added-order") << false;
    QTest::newRow("sorted-descending") << true;
}

// Scattered rows removed by key together leave the row header in one change, the rows
// left keep their places and heights under the header's, and a row added afterwards,
// or removed alone, is counted at once.
void TestListViewCtrl::rowsRemovedTogetherLeaveTheHeaderOnce()
{
    QFETCH(bool, sorted);
    ListViewCtrl list;
    list.ColumnHeaders().Add(QStringLiteral("n"), QStringLiteral("N"), 1500);
    constexpr int Rows = 300;
    for (int row = 0; row < Rows; ++row)
        list.ListItems().Add(QStringLiteral("%1k").arg(row),
                             QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0')));
    if (sorted)
        list.sortBy(0, 1);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QHeaderView *rows = list.verticalHeader();
    const int height = rowRect(list, 0).height();
    QCoreApplication::processEvents();
    list.scrollToBottom();
    QCoreApplication::processEvents();
    QVERIFY(list.verticalScrollBar()->value() > 0);

    QStringList gone;
    for (int row : {0, 1, 2, 7, 50, 51, 149, 200, 298, 299})
        gone << QStringLiteral("%1k").arg(row);
    QSignalSpy counted(rows, &QHeaderView::sectionCountChanged);
    list.ListItems().RemoveKeys(gone);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.at(0).at(0).toInt(), Rows);
    QCOMPARE(counted.at(0).at(1).toInt(), Rows - int(gone.size()));
    QCOMPARE(rows->count(), list.model()->rowCount());
    QCOMPARE(rows->length(), (Rows - int(gone.size())) * height);
    QCoreApplication::processEvents();
    for (int view = 0; view < list.model()->rowCount(); ++view) {
        const QModelIndex index = list.model()->index(view, 0);
        QVERIFY(!gone.contains(list.ListItems().Item(list.rowOfViewIndex(index) + 1).Key()));
        QCOMPARE(list.rowViewportPosition(view), view * height - rows->offset());
        QCOMPARE(list.rowHeight(view), height);
    }
    // Scrolled to the end, the last row is shown and found where it is drawn.
    list.scrollToBottom();
    QCoreApplication::processEvents();
    const int last = list.model()->rowCount() - 1;
    const QRect lastRect = rowRect(list, last);
    QVERIFY(list.viewport()->rect().intersects(lastRect));
    QCOMPARE(list.indexAt(lastRect.center()).row(), last);

    list.ListItems().Add(QStringLiteral("newk"), QStringLiteral("0500"));
    QCOMPARE(rows->count(), Rows - int(gone.size()) + 1);
    list.ListItems().Remove(QStringLiteral("newk"));
    QCOMPARE(rows->count(), Rows - int(gone.size()));
    list.ListItems().Clear();
    QCOMPARE(rows->count(), 0);
}

void TestListViewCtrl::typingFindsRows_data()
{
    QTest::addColumn<QStringList>("typed"); // each string one key press, quickly
    QTest::addColumn<int>("found");
    QTest::newRow("first-letter") << QStringList{"b"} << 1;
    QTest::newRow("two-letters") << QStringList{"b", "l"} << 2;
    QTest::newRow("same-key-goes-on") << QStringList{"b", "b"} << 2;
    QTest::newRow("same-key-wraps") << QStringList{"b", "b", "b", "b"} << 1;
    QTest::newRow("no-match-stays") << QStringList{"z"} << 0;
}

void TestListViewCtrl::typingFindsRows()
{
    QFETCH(QStringList, typed);
    QFETCH(int, found);
    OneColumn f(SortType::Text, {"apple", "banana", "Blue", "cherry", "berry"});
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.setFocus();
    f.list.setCurrentIndex(f.list.model()->index(0, 0));
    for (const QString &key : typed)
        QTest::keyClicks(&f.list, key);
    QCOMPARE(f.list.currentIndex().row(), found);
}

void TestListViewCtrl::doubleClickBesideTheCells()
{
    ListViewCtrl list;
    list.ColumnHeaders().Add(QStringLiteral("a"), QStringLiteral("A"), 1500);
    for (const char *text : {"one", "two", "three"})
        list.ListItems().Add(QString(), QString::fromLatin1(text));
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy doubled(&list, &QAbstractItemView::doubleClicked);
    const auto doubleClick = [&](const QPoint &at) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    };
    const QRect second = list.visualRect(list.model()->index(1, 0));
    doubleClick(second.center());
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).value<QModelIndex>().row(), 1);
    // Beside the row's cell: reported with no cell, and the click there took the
    // selection away.
    doubleClick(QPoint(second.right() + 50, second.center().y()));
    QCOMPARE(doubled.count(), 2);
    QVERIFY(!doubled.at(1).at(0).value<QModelIndex>().isValid());
    QVERIFY(list.SelectedItem().isNull());
    // Below the rows: nothing.
    doubleClick(QPoint(second.center().x(), list.viewport()->height() - 5));
    QCOMPARE(doubled.count(), 2);
}

QTEST_MAIN(TestListViewCtrl)
#include "tst_listviewctrl.moc"
