// The combo's entry collection: keys, positions, shading and what the list rows show.
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"

#include <QTest>

using dropkin::FlatCombo;
using dropkin::FlatItemRef;
using dropkin::FlatItems;

class TestFlatItems : public QObject
{
    Q_OBJECT
private slots:
    void blankKeyAddsWithoutKey_data();
    void blankKeyAddsWithoutKey();
    void duplicateKeyAddsNothing();
    void defaultsOfAnEntry();
    void removeMiddleKeepsRowsAndIndexInStep();
    void removeByKeyAndUnknown();
    void shadingAlternatesAndStaysWhenSwitchedOff();
    void clearEmptiesEntriesAndRows();
    void rowShowsTheTextChangedAfterAdd();
};

namespace {

QString rowText(const FlatItems &items, int row)
{
    return items.data(items.index(row, 0)).toString();
}

} // namespace

void TestFlatItems::blankKeyAddsWithoutKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void TestFlatItems::blankKeyAddsWithoutKey()
{
    QFETCH(QString, key);
    FlatCombo combo;
    FlatItems *items = combo.FlatItems();
    const FlatItemRef item = items->Add(key, QStringLiteral("Arial"));
    QVERIFY(item);
    QCOMPARE(items->Count(), 1);
    QCOMPARE(item->Key(), QString());
    QVERIFY(!items->Item(key));
    // A second blank key is no duplicate.
    QVERIFY(items->Add(key, QStringLiteral("Tahoma")));
    QCOMPARE(items->Count(), 2);
}

void TestFlatItems::duplicateKeyAddsNothing()
{
    FlatCombo combo;
    FlatItems *items = combo.FlatItems();
    QVERIFY(items->Add(QStringLiteral("c"), QStringLiteral("C:")));
    QVERIFY(!items->Add(QStringLiteral("C"), QStringLiteral("Other")));
    QCOMPARE(items->Count(), 1);
    QCOMPARE(items->rowCount(), 1);
    QCOMPARE(items->Item(QStringLiteral("C"))->Text(), QStringLiteral("C:"));
    // A key keeps its blanks: " c" is another key.
    QVERIFY(items->Add(QStringLiteral(" c"), QStringLiteral("D:")));
    QCOMPARE(items->Count(), 2);
}

void TestFlatItems::defaultsOfAnEntry()
{
    FlatCombo combo;
    combo.setGridColor(false);
    const FlatItemRef item = combo.FlatItems()->Add();
    QCOMPARE(item->Text(), QString());
    QCOMPARE(item->BackColor(), -1);
    QCOMPARE(item->Font(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(item->FontSize(), 10);
    QCOMPARE(item->Icon(), QVariant(0));
    QCOMPARE(item->Index(), 1);
    const FlatItemRef keyed =
        combo.FlatItems()->Add(QStringLiteral("k"), QStringLiteral("t"), QStringLiteral("disk"));
    QCOMPARE(keyed->Icon(), QVariant(QStringLiteral("disk")));
    QCOMPARE(keyed->Index(), 2);
}

void TestFlatItems::removeMiddleKeepsRowsAndIndexInStep()
{
    FlatCombo combo;
    FlatItems *items = combo.FlatItems();
    const FlatItemRef first = items->Add(QStringLiteral("a"), QStringLiteral("First"));
    items->Add(QStringLiteral("b"), QStringLiteral("Second"));
    const FlatItemRef third = items->Add(QStringLiteral("c"), QStringLiteral("Third"));

    items->Remove(2);
    QCOMPARE(items->Count(), 2);
    QCOMPARE(items->rowCount(), 2);
    QCOMPARE(rowText(*items, 0), QStringLiteral("First"));
    QCOMPARE(rowText(*items, 1), QStringLiteral("Third"));
    QCOMPARE(first->Index(), 1);
    QCOMPARE(third->Index(), 2);

    // The renumbered entry is what its Index now addresses.
    combo.setSelectedItem(third);
    QCOMPARE(combo.ListIndex(), 1);
    QCOMPARE(combo.SelectedItem(), third);
    QCOMPARE(combo.Text(), QStringLiteral("Third"));
    items->Remove(third->Index());
    QCOMPARE(items->Count(), 1);
    QCOMPARE(rowText(*items, 0), QStringLiteral("First"));
}

void TestFlatItems::removeByKeyAndUnknown()
{
    FlatCombo combo;
    FlatItems *items = combo.FlatItems();
    items->Add(QStringLiteral("a"), QStringLiteral("First"));
    items->Add(QStringLiteral("b"), QStringLiteral("Second"));
    items->Remove(QStringLiteral("x"));
    items->Remove(5);
    items->Remove(0);
    QCOMPARE(items->Count(), 2);
    items->Remove(QStringLiteral("A"));
    QCOMPARE(items->Count(), 1);
    QCOMPARE(items->Item(1)->Text(), QStringLiteral("Second"));
    QCOMPARE(items->Item(1)->Index(), 1);
}

void TestFlatItems::shadingAlternatesAndStaysWhenSwitchedOff()
{
    FlatCombo combo;
    QVERIFY(combo.GridColor());
    FlatItems *items = combo.FlatItems();
    const FlatItemRef one = items->Add({}, QStringLiteral("1"));
    const FlatItemRef two = items->Add({}, QStringLiteral("2"));
    QCOMPARE(one->BackColor(), FlatItems::OddShade);
    QCOMPARE(two->BackColor(), FlatItems::EvenShade);
    combo.setGridColor(false);
    const FlatItemRef three = items->Add({}, QStringLiteral("3"));
    QCOMPARE(three->BackColor(), -1);
    QCOMPARE(two->BackColor(), FlatItems::EvenShade);
}

void TestFlatItems::clearEmptiesEntriesAndRows()
{
    FlatCombo combo;
    FlatItems *items = combo.FlatItems();
    items->Add(QStringLiteral("a"), QStringLiteral("First"));
    items->Add(QStringLiteral("b"), QStringLiteral("Second"));
    items->Clear();
    QCOMPARE(items->Count(), 0);
    QCOMPARE(items->rowCount(), 0);
    QVERIFY(!combo.SelectedItem());
    // The keys went with them.
    QVERIFY(items->Add(QStringLiteral("a"), QStringLiteral("Again")));
}

void TestFlatItems::rowShowsTheTextChangedAfterAdd()
{
    FlatCombo combo;
    const FlatItemRef item = combo.FlatItems()->Add({}, QStringLiteral("Before"));
    item->setText(QStringLiteral("After"));
    QCOMPARE(rowText(*combo.FlatItems(), 0), QStringLiteral("After"));
    combo.setSelectedItem(item);
    QCOMPARE(combo.Text(), QStringLiteral("After"));
}

QTEST_MAIN(TestFlatItems)
#include "tst_flatitems.moc"
