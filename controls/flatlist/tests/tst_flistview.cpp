#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/glyphs.h"
#include "controls/flatlist/listdelegate.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "platform/core/comerror.h"
#include "platform/core/dates.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using pressel::FlatButton;
using rowlane::FListView;
using rowlane::ListViewCtrl;

namespace {

// A flat list in a shown window, with columns of the widths given (twips), keyed
// "a", "b", "c", ... and captioned "A", "B", "C", ...
struct Fixture
{
    QWidget window;
    FListView *flv;
    ListViewCtrl *list;
    explicit Fixture(const QList<float> &widths, int rows = 0)
    {
        window.resize(400, 300);
        flv = new FListView(&window);
        flv->setGeometry(0, 0, 400, 300);
        list = flv->ListViewCtrl();
        for (int i = 0; i < widths.size(); ++i) {
            const QString key = QString(QChar('a' + i));
            list->ColumnHeaders().Add(key, key.toUpper(), widths[i]);
        }
        for (int r = 0; r < rows; ++r) {
            rowlane::ListItem item = list->ListItems().Add(QString(), QString::number(r));
            for (int c = 1; c < widths.size(); ++c)
                item.setSubItems(c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        flv->Refresh();
        QCOMPARE(list->model()->rowCount(), rows);
    }
    FlatButton *button(int i) const { return flv->headerButton(i); }
    QWindow *handle() const { return window.windowHandle(); }
    QPoint centreOf(int i) const
    {
        FlatButton *b = button(i);
        return b->mapTo(&window, b->rect().center());
    }
    QStringList keysInOrder() const
    {
        QStringList tags;
        for (int p = 1; p <= flv->buttonsByPosition().Count(); ++p)
            tags << flv->buttonsByPosition().Item(QString::number(p) + 'A')->Tag();
        return tags;
    }
    // A point well inside button i (the filler reaches far beyond the window).
    QPoint pointIn(int i) const
    {
        FlatButton *b = button(i);
        return b->mapTo(&window, QPoint(qMin(b->width() / 2, 20), b->height() / 2));
    }
    void click(int i) { QTest::mouseClick(handle(), Qt::LeftButton, {}, pointIn(i)); }
    void drag(int from, const QPoint &to)
    {
        QTest::mousePress(handle(), Qt::LeftButton, {}, centreOf(from));
        QTest::mouseMove(handle(), centreOf(from) + QPoint(3, 0));
        QTest::mouseMove(handle(), to);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, to);
    }
};

QImage glyph(const QPixmap &image)
{
    return rowlane::drawGlyph(image, QColor(239, 231, 222)).toImage();
}

} // namespace

class TestFListView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<FlatButton *>(); }
    void emptyListGetsOnlyTheFiller();
    void buttonsLieInColumnOrder();
    void buttonsInPixels();
    void buttonThirtyWideTakesNoRoom();
    void draggingColumnThreeOntoColumnOne();
    void dropOnFillerOrListMovesNothing_data();
    void dropOnFillerOrListMovesNothing();
    void splitterDragKeepsTheMinimumWidth();
    void fillerClickDoesNotSort();
    void twoClicksSortUpThenDown();
    void doubleClickSortsOnce();
    void hundredThousandRows();
    void keysDifferingInCaseAreOneColumn();
    void cancelSortKeepsOrderAndGlyphs();
    void refreshShowsTheSortAgain();
    void aShakyClickStillSorts_data();
    void aShakyClickStillSorts();
    void showingANeverHiddenColumnKeepsItsWidth();
    void viewModesHideTheHeader();
    void columnHeadersByKey();
    void columnHeadersWithLikeKeysFail();
    void words_data();
    void words();
    void evenRowsTintedAndHeaderColoured();
    void hideGridColorDropsTheTint();
    void headerFollowsHorizontalScrolling();
    void labelEditBoxShowsNoContextMenu();
    void closeMeRemovesTheButtons();
};

void TestFListView::emptyListGetsOnlyTheFiller()
{
    Fixture f({});
    QCOMPARE(f.flv->headerButtonCount(), 1);
    FlatButton *filler = f.button(1);
    QCOMPARE(filler->Tag(), QStringLiteral("1"));
    QCOMPARE(f.flv->buttonsByPosition().Item(QStringLiteral("1A")), filler);
    QCOMPARE(filler->Left(), 0.f);
    QCOMPARE(filler->Width(), 100000.f);
}

void TestFListView::buttonsLieInColumnOrder()
{
    Fixture f({1200, 800, 1500});
    QCOMPARE(f.flv->headerButtonCount(), 4);
    QCOMPARE(f.button(1)->Left(), 0.f);
    QCOMPARE(f.button(2)->Left(), 1200.f);
    QCOMPARE(f.button(3)->Left(), 2000.f);
    QCOMPARE(f.button(4)->Left(), 3500.f);
    QCOMPARE(f.button(4)->Width(), 100000.f - 3500);
    QCOMPARE(f.button(1)->Text(), QStringLiteral("A"));
    QCOMPARE(f.button(1)->Tag(), QStringLiteral("a"));
    QCOMPARE(f.button(1)->Height(), 300.f);
    QCOMPARE(f.button(1)->MinimumWidth(), 275);
    QVERIFY(f.button(1)->Highlight());
    QVERIFY(f.button(1)->Splitter());
}

void TestFListView::buttonsInPixels()
{
    Fixture f({1200, 800, 1500});
    QCOMPARE(f.button(1)->geometry(), QRect(0, 0, 80, 20));
    QCOMPARE(f.button(2)->geometry(), QRect(80, 0, 53, 20));
    QCOMPARE(f.button(3)->geometry(), QRect(133, 0, 100, 20));
    QCOMPARE(f.button(4)->x(), 233);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(f.list->header()->sectionPosition(c), f.button(c + 1)->x());
    QCOMPARE(f.flv->headerContainer()->height(), 19);
    QCOMPARE(f.flv->headerContainer()->width(), f.list->viewport()->width() + 1);
}

void TestFListView::buttonThirtyWideTakesNoRoom()
{
    Fixture f({1200, 30, 1500});
    QCOMPARE(f.button(3)->Left(), f.button(2)->Left());
}

void TestFListView::draggingColumnThreeOntoColumnOne()
{
    Fixture f({1200, 800, 1500}, 5);
    f.drag(3, f.centreOf(1));
    QCOMPARE(f.flv->buttonsByPosition().Item(QStringLiteral("1A")), f.button(3));
    QCOMPARE(f.flv->buttonsByPosition().Item(QStringLiteral("2A")), f.button(1));
    QCOMPARE(f.flv->buttonsByPosition().Item(QStringLiteral("3A")), f.button(2));
    QCOMPARE(f.button(3)->Left(), 0.f);
    QCOMPARE(f.button(1)->Left(), 1500.f);
    QCOMPARE(f.button(2)->Left(), 2700.f);
    QCOMPARE(f.list->ColumnHeaders().Item(3).Position(), 1);
    QVERIFY(!f.flv->dropIndicator()->isVisible());
    QVERIFY(!f.flv->headerPressed());
    // The drag gave no click: nothing is sorted.
    QVERIFY(!f.list->Sorted());
    // A click on button 3 still sorts its own column.
    f.click(3);
    QVERIFY(f.list->Sorted());
    QCOMPARE(f.list->SortKey(), 2);
}

void TestFListView::dropOnFillerOrListMovesNothing_data()
{
    QTest::addColumn<bool>("onList");
    QTest::newRow("filler") << false;
    QTest::newRow("list") << true;
}

void TestFListView::dropOnFillerOrListMovesNothing()
{
    QFETCH(bool, onList);
    Fixture f({1200, 800, 1500}, 3);
    const QPoint to = onList ? QPoint(100, 150) : f.pointIn(4);
    QTest::mousePress(f.handle(), Qt::LeftButton, {}, f.centreOf(1));
    QTest::mouseMove(f.handle(), f.centreOf(1) + QPoint(3, 0));
    QTest::mouseMove(f.handle(), f.centreOf(2));
    QVERIFY(f.flv->dropIndicator()->isVisible());
    QTest::mouseMove(f.handle(), to);
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, to);
    QCOMPARE(f.keysInOrder(), (QStringList{"a", "b", "c", "4"}));
    QVERIFY(!f.flv->dropIndicator()->isVisible());
    QVERIFY(!f.flv->headerPressed());
}

void TestFListView::splitterDragKeepsTheMinimumWidth()
{
    Fixture f({1500, 800});
    FlatButton *b = f.button(1);
    const QPoint grip = b->mapTo(&f.window, QPoint(b->width() - 2, 5));
    QTest::mousePress(f.handle(), Qt::LeftButton, {}, grip);
    QVERIFY(f.flv->splitting());
    QVERIFY(f.flv->splitterLine()->isVisible());
    // Leaves the button 100 twips wide: the grip is 45 twips wide at the right edge.
    const QPoint narrow = b->mapTo(&f.window, QPoint(100 / 15 - 3, 5));
    QTest::mouseMove(f.handle(), narrow);
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, narrow);
    QVERIFY(!f.flv->splitting());
    QVERIFY(!f.flv->splitterLine()->isVisible());
    QCOMPARE(b->Width(), 275.f);
    QCOMPARE(f.list->ColumnHeaders().Item(1).Width(), 275.f);
    QCOMPARE(f.button(2)->Left(), 275.f);
}

void TestFListView::fillerClickDoesNotSort()
{
    Fixture f({1200, 800});
    QSignalSpy downs(f.flv, &FListView::MouseDown);
    QSignalSpy ups(f.flv, &FListView::MouseUp);
    QSignalSpy clicks(f.flv, &FListView::ColumnClick);
    f.click(3);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs.at(0).at(0).toInt(), 3);
    QCOMPARE(ups.count(), 1);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!f.list->Sorted());
}

// A double-click on a header is one click: the list sorts up, not up and down again.
void TestFListView::doubleClickSortsOnce()
{
    Fixture f({1200, 800}, 12);
    QSignalSpy clicks(f.flv, &FListView::ColumnClick);
    QTest::mouseDClick(f.handle(), Qt::LeftButton, {}, f.pointIn(1));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(f.list->SortOrder(), 0);
    QCOMPARE(f.button(1)->GetPicture().toImage(), glyph(rowlane::upImage()));
}

void TestFListView::twoClicksSortUpThenDown()
{
    Fixture f({1200, 800}, 12);
    QSignalSpy clicks(f.flv, &FListView::ColumnClick);
    f.click(1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<FlatButton *>(), f.button(1));
    QVERIFY(f.list->Sorted());
    QCOMPARE(f.list->SortKey(), 0);
    QCOMPARE(f.list->SortOrder(), 0);
    QCOMPARE(f.button(1)->GetPicture().toImage(), glyph(rowlane::upImage()));
    f.click(1);
    QCOMPARE(f.list->SortOrder(), 1);
    QCOMPARE(f.button(1)->GetPicture().toImage(), glyph(rowlane::downImage()));
    f.click(2);
    QCOMPARE(f.list->SortKey(), 1);
    QCOMPARE(f.list->SortOrder(), 0);
    QVERIFY(f.button(1)->GetPicture().isNull());
    QCOMPARE(f.button(2)->GetPicture().toImage(), glyph(rowlane::upImage()));
}

void TestFListView::hundredThousandRows()
{
    constexpr int Rows = 100000;
    Fixture f({1200, 2400});
    QList<QStringList> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        // Day-first texts: their text order is not their date order.
        const int k = int((qint64(i) * 7919) % Rows);
        const QDateTime when(QDate(2000 + k % 20, 1 + k / 20 % 12, 1 + k / 240 % 28),
                             QTime(k % 24, k / 24 % 60));
        rows.append({QString::number(i), platform::dates::formatDayFirst(when)});
    }
    f.list->ListItems().AddRows(rows);
    QCOMPARE(f.list->model()->rowCount(), Rows);

    QScrollBar *bar = f.list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->maximum() + bar->pageStep(), Rows);

    f.list->setFocus();
    f.list->setCurrentIndex(f.list->model()->index(0, 0));
    QTest::keyClick(f.list, Qt::Key_End);
    QCOMPARE(f.list->SelectedItem().Index(), Rows);
    QCOMPARE(bar->value(), bar->maximum());
    const QModelIndex last = f.list->model()->index(Rows - 1, 0);
    QVERIFY(f.list->viewport()->rect().contains(f.list->visualRect(last)));

    // Nothing tells the list the second column holds dates. A list this long is
    // sorted on a thread of its own.
    f.click(2);
    QCOMPARE(f.list->SortKey(), 1);
    QTRY_VERIFY(!f.list->sortProxy()->sorting());
    QCOMPARE(f.list->ColumnHeaders().Item(2).sortType(), rowlane::SortType::Date);
    QCOMPARE(f.list->ColumnHeaders().Item(1).sortType(), rowlane::SortType::Number);
    QDateTime previous;
    for (int row = 0; row < Rows; ++row) {
        const QDateTime when =
            platform::dates::parseDayFirst(f.list->model()->index(row, 1).data().toString());
        if (when < previous)
            QFAIL(qPrintable(QStringLiteral("row %1 comes before the row above it").arg(row)));
        previous = when;
    }
    QCOMPARE(f.list->model()->index(0, 1).data().toString(), QStringLiteral("01/01/2000 00:00:00"));
}

void TestFListView::keysDifferingInCaseAreOneColumn()
{
    Fixture f({});
    f.list->ColumnHeaders().Add(QStringLiteral("Name"), QStringLiteral("Name"));
    f.list->ColumnHeaders().Add(QStringLiteral("NAME"), QStringLiteral("Other"));
    f.flv->Refresh();
    f.click(1);
    f.click(2);
    QCOMPARE(f.list->SortKey(), 1);
    QCOMPARE(f.list->SortOrder(), 1);
}

void TestFListView::cancelSortKeepsOrderAndGlyphs()
{
    Fixture f({1200, 800}, 12);
    connect(f.flv, &FListView::ColumnClick, [](FlatButton *, bool *cancel) { *cancel = true; });
    const QString first = f.list->model()->index(0, 1).data().toString();
    f.click(2);
    QVERIFY(!f.list->Sorted());
    QVERIFY(f.button(2)->GetPicture().isNull());
    QCOMPARE(f.list->model()->index(0, 1).data().toString(), first);
}

void TestFListView::refreshShowsTheSortAgain()
{
    Fixture f({1200, 800, 600}, 3);
    f.click(2);
    f.click(2);
    QCOMPARE(f.list->SortOrder(), 1);
    f.flv->Refresh();
    // The new buttons show the sort the list keeps, and the next click turns it.
    QVERIFY(f.list->Sorted());
    QCOMPARE(f.button(2)->GetPicture().toImage(), glyph(rowlane::downImage()));
    QVERIFY(f.button(1)->GetPicture().isNull());
    f.click(2);
    QCOMPARE(f.list->SortOrder(), 0);
    QCOMPARE(f.button(2)->GetPicture().toImage(), glyph(rowlane::upImage()));
    // A sort on a column that is gone ends with it.
    f.click(3);
    f.list->ColumnHeaders().Remove(3);
    f.flv->Refresh();
    QVERIFY(!f.list->Sorted());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(f.button(i)->GetPicture().isNull());
}

// A click whose pointer moves a little before release sorts; moving as far as
// the desktop's drag distance starts a column drag, which does not.
void TestFListView::aShakyClickStillSorts_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("sorts");
    const int distance = QApplication::startDragDistance();
    QTest::newRow("two pixels") << qMin(2, distance - 1) << true;
    QTest::newRow("just short of a drag") << distance - 1 << true;
    QTest::newRow("a drag") << distance + 2 << false;
}
void TestFListView::aShakyClickStillSorts()
{
    QFETCH(int, moved);
    QFETCH(bool, sorts);
    Fixture f({1200, 800}, 3);
    QSignalSpy clicks(f.flv, &FListView::ColumnClick);
    const QPoint at = f.pointIn(1);
    QTest::mousePress(f.handle(), Qt::LeftButton, {}, at);
    QTest::mouseMove(f.handle(), at + QPoint(moved, 0));
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, at + QPoint(moved, 0));
    QCOMPARE(clicks.count(), sorts ? 1 : 0);
    QCOMPARE(f.list->Sorted(), sorts);
    QCOMPARE(f.keysInOrder(), (QStringList{"a", "b", "3"})); // no column moved
}

void TestFListView::showingANeverHiddenColumnKeepsItsWidth()
{
    Fixture f({1200, 800});
    FlatButton *b = f.flv->ColumnHeaders().Item(QStringLiteral("b"));
    b->setHide(false);
    QCOMPARE(b->Width(), 800.f);
    b->setHide(true);
    f.list->ColumnHeaders().Item(2).setWidth(0);
    f.flv->ReArrange();
    QCOMPARE(f.button(3)->Left(), 1200.f);
    b->setHide(false);
    f.list->ColumnHeaders().Item(2).setWidth(b->Width());
    f.flv->ReArrange();
    QCOMPARE(b->Width(), 800.f);
    QCOMPARE(f.button(3)->Left(), 2000.f);
}

void TestFListView::viewModesHideTheHeader()
{
    Fixture f({1200});
    for (int mode : {0, 1, 2}) {
        f.flv->setView(mode);
        QVERIFY(f.flv->headerContainer()->isHidden());
    }
    f.flv->setView(3);
    QVERIFY(!f.flv->headerContainer()->isHidden());
    f.list->setHideColumnHeaders(true);
    f.flv->setView(3);
    QVERIFY(f.flv->headerContainer()->isHidden());
    QCOMPARE(f.flv->View(), 3);
}

void TestFListView::columnHeadersByKey()
{
    FListView empty;
    QCOMPARE(empty.ColumnHeaders().Count(), 0);
    Fixture f({1200, 800});
    rowlane::ButtonCollection &headers = f.flv->ColumnHeaders();
    QCOMPARE(headers.Count(), 3);
    QCOMPARE(headers.Item(1), f.button(1));
    QCOMPARE(headers.Item(QStringLiteral("B")), f.button(2));
    QCOMPARE(headers.Item(QStringLiteral("3")), f.button(3));
}

void TestFListView::columnHeadersWithLikeKeysFail()
{
    Fixture f({});
    f.list->ColumnHeaders().Add(QStringLiteral("key"), QStringLiteral("One"));
    f.list->ColumnHeaders().Add(QStringLiteral("KEY"), QStringLiteral("Two"));
    f.flv->Refresh();
    try {
        f.flv->ColumnHeaders();
        QFAIL("like keys were taken");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), 457L);
    }
}

void TestFListView::words_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<qint32>("dword");
    QTest::newRow("2-7") << 2 << 7 << qint32(458754);
    QTest::newRow("minus1-0") << -1 << 0 << qint32(65535);
    QTest::newRow("0-minus1") << 0 << -1 << qint32(-65536);
    QTest::newRow("0-2") << 0 << 2 << qint32(131072);
}

void TestFListView::words()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(qint32, dword);
    QCOMPARE(FListView::MakeDWord(qint16(lo), qint16(hi)), dword);
    QCOMPARE(int(FListView::LoWord(dword)), lo);
    QCOMPARE(int(FListView::HiWord(dword)), hi);
}

void TestFListView::evenRowsTintedAndHeaderColoured()
{
    Fixture f({1500, 1500}, 20);
    const QImage image = f.flv->grab().toImage();
    const int rowHeight = f.list->visualRect(f.list->model()->index(0, 0)).height();
    const int top = f.list->viewport()->y();
    // Rows 2 to 5, clear of the current row's focus look, sampled at the cells' right end.
    const int x = f.button(1)->width() - 3;
    for (int row = 2; row <= 5; ++row) {
        const QColor expected = row % 2 == 0 ? QColor(247, 247, 239) : QColor(Qt::white);
        QCOMPARE(image.pixel(x, top + row * rowHeight + 2), expected.rgb());
    }
    // Header buttons and the filler in the list's back colour.
    QCOMPARE(image.pixel(f.button(1)->width() / 2, 10), QColor(239, 231, 222).rgb());
    QCOMPARE(image.pixel(f.button(3)->x() + 40, 10), QColor(239, 231, 222).rgb());
}

void TestFListView::hideGridColorDropsTheTint()
{
    Fixture f({1500}, 4);
    f.flv->setHideGridColor(true);
    f.list->viewport()->repaint();
    const QImage image = f.flv->grab().toImage();
    const int top = f.list->viewport()->y();
    const int rowHeight = f.list->visualRect(f.list->model()->index(0, 0)).height();
    QCOMPARE(image.pixel(f.button(1)->width() - 3, top + 2 * rowHeight + 2),
             f.list->palette().color(QPalette::Base).rgb());
}

void TestFListView::headerFollowsHorizontalScrolling()
{
    Fixture f({3000, 3000, 3000}, 3);
    QScrollBar *bar = f.list->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(50);
    QCOMPARE(f.button(1)->mapTo(f.flv, QPoint(0, 0)).x(), -50);
    QCOMPARE(f.list->header()->sectionViewportPosition(0), -50);
    bar->setValue(0);
    QCOMPARE(f.button(1)->mapTo(f.flv, QPoint(0, 0)).x(), 0);
}

void TestFListView::labelEditBoxShowsNoContextMenu()
{
    Fixture f({1500}, 3);
    f.list->setLabelEdit(true);
    QSignalSpy opened(f.list, &ListViewCtrl::labelEditorOpened);
    f.list->setSelectedItem(f.list->ListItems().Item(1));
    f.list->setFocus();
    QTest::keyClick(f.list, Qt::Key_F2);
    QCOMPARE(opened.count(), 1);
    auto *editor = qobject_cast<QLineEdit *>(opened.at(0).at(0).value<QWidget *>());
    QVERIFY(editor);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 3),
                              editor->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(editor, &request);
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    QVERIFY(!popup);
}

void TestFListView::closeMeRemovesTheButtons()
{
    Fixture f({1200, 800});
    FlatButton *b = f.button(1);
    QPointer<FlatButton> watch(b);
    f.flv->CloseMe();
    QCOMPARE(f.flv->headerButtonCount(), 0);
    QCOMPARE(f.flv->buttonsByPosition().Count(), 0);
    QTRY_VERIFY(!watch);
    QVERIFY(!f.list->listDelegate()->tint());
}

QTEST_MAIN(TestFListView)
#include "tst_flistview.moc"
