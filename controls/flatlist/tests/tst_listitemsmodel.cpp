#include "controls/flatlist/listitemsmodel.h"
#include "platform/core/comerror.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

using rowlane::ListItemsModel;

namespace {

QList<QStringList> rows(int count)
{
    QList<QStringList> list;
    for (int i = 0; i < count; ++i)
        list.append({QString::number(i), QStringLiteral("cell %1").arg(i)});
    return list;
}

void twoColumns(ListItemsModel &model)
{
    model.insertColumnHeader(0, QStringLiteral("No"), Qt::AlignLeft);
    model.insertColumnHeader(1, QStringLiteral("Text"), Qt::AlignLeft);
}

} // namespace

class TestListItemsModel : public QObject
{
    Q_OBJECT
private slots:
    void passesTheModelTester();
    void everyRowIsShownAtOnce();
    void textsSurviveBeingWrittenAgain_data();
    void textsSurviveBeingWrittenAgain();
    void keysAreUniqueAndFound();
    void removingARowKeepsKeysRight();
    void cellsBeyondTheRowsTextsAreEmpty();
    void insertedColumnShiftsCells();
    void labelsEditableOnlyWhenAsked();
    void rowsTakenAtOnceAreEncodedLater();
    void rowsInsertedAtTheTopKeepTheirParts();
    void keysAndTagsFollowRowsThatComeAndGo_data();
    void keysAndTagsFollowRowsThatComeAndGo();
    void manyRowsGoAsRuns();
    void runsAcrossBlocksOfAFillingListKeepKeys();
    void sharedTextsAndTagsStayTheirRows();
};

void TestListItemsModel::passesTheModelTester()
{
    ListItemsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    twoColumns(model);
    model.addRows(rows(2500));
    model.addRow(QStringLiteral("12A"), QStringLiteral("keyed"));
    model.setCell(3, 1, QStringLiteral("changed"));
    model.removeRowAt(10);
    model.setCheckable(true);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(model.checked(0));
    model.removeColumnHeader(1);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestListItemsModel::everyRowIsShownAtOnce()
{
    ListItemsModel model;
    twoColumns(model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addRows(rows(2500));
    QCOMPARE(model.rowCount(), 2500);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.data(model.index(2499, 1)).toString(), QStringLiteral("cell 2499"));
    model.addRow(QString(), QStringLiteral("late"));
    QCOMPARE(model.rowCount(), 2501);
}

void TestListItemsModel::textsSurviveBeingWrittenAgain_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("accents and symbols") << QStringLiteral("Grüße, señor — 100 € ✓");
    QTest::newRow("long length prefix") << QString(300, QChar('x'));
    QTest::newRow("larger than a block") << QString(700000, QChar(0x00e9));
}

void TestListItemsModel::textsSurviveBeingWrittenAgain()
{
    QFETCH(QString, text);
    ListItemsModel model;
    twoColumns(model);
    model.addRows(rows(3000));
    // Rows rewritten many times, some removed: the room they leave is won back while
    // every other row keeps its texts.
    const QString padding(100, QChar('p'));
    for (int round = 0; round < 40; ++round) {
        for (int row = 0; row < 3000; row += 7)
            model.setCell(row, 1, QStringLiteral("round %1 %2 ").arg(round).arg(row) + padding);
    }
    model.setCell(5, 1, text);
    model.setKey(5, QStringLiteral("5A"));
    for (int i = 0; i < 500; ++i)
        model.removeRowAt(2000);
    QCOMPARE(model.count(), 2500);
    QCOMPARE(model.cell(5, 1), text);
    QCOMPARE(model.cell(5, 0), QStringLiteral("5"));
    QCOMPARE(model.key(5), QStringLiteral("5A"));
    QCOMPARE(model.rowOfKey(QStringLiteral("5A")), 5);
    QCOMPARE(model.cell(7, 1), QStringLiteral("round 39 7 ") + padding);
    QCOMPARE(model.cell(8, 1), QStringLiteral("cell 8"));
    QCOMPARE(model.cell(1999, 0), QStringLiteral("1999"));
    QCOMPARE(model.cell(2000, 0), QStringLiteral("2500"));
    QVERIFY(model.heldBytes() < 4 * 1024 * 1024 + 3 * qint64(text.size()));
}

void TestListItemsModel::keysAreUniqueAndFound()
{
    ListItemsModel model;
    twoColumns(model);
    model.addRow(QStringLiteral("1A"), QStringLiteral("one"));
    model.addRow(QString(), QStringLiteral("no key"));
    model.addRow(QString(), QStringLiteral("no key either"));
    const int two = model.addRow(QStringLiteral("2A"), QStringLiteral("two"));
    QCOMPARE(model.rowOfKey(QStringLiteral("2A")), two);
    QCOMPARE(model.rowOfKey(QStringLiteral("9A")), -1);
    try {
        model.addRow(QStringLiteral("1A"), QStringLiteral("again"));
        QFAIL("a repeated key was taken");
    } catch (const platform::ComError &e) {
        QCOMPARE(e.number(), 35602L);
    }
    QCOMPARE(model.count(), 4);
    QVERIFY_THROWS_EXCEPTION(platform::ComError, model.setKey(1, QStringLiteral("2A")));
    model.setKey(1, QStringLiteral("3A"));
    QCOMPARE(model.rowOfKey(QStringLiteral("3A")), 1);
}

void TestListItemsModel::removingARowKeepsKeysRight()
{
    ListItemsModel model;
    twoColumns(model);
    for (int i = 0; i < 5; ++i)
        model.addRow(QStringLiteral("%1A").arg(i), QString::number(i));
    model.removeRowAt(1);
    QCOMPARE(model.rowOfKey(QStringLiteral("1A")), -1);
    QCOMPARE(model.rowOfKey(QStringLiteral("4A")), 3);
    QCOMPARE(model.rowCount(), 4);
    model.addRow(QStringLiteral("1A"), QStringLiteral("back"));
    QCOMPARE(model.rowOfKey(QStringLiteral("1A")), 4);
}

void TestListItemsModel::cellsBeyondTheRowsTextsAreEmpty()
{
    ListItemsModel model;
    twoColumns(model);
    model.insertColumnHeader(2, QStringLiteral("More"), Qt::AlignRight);
    const int row = model.addRow(QString(), QStringLiteral("only text"));
    QCOMPARE(model.cell(row, 2), QString());
    model.setCell(row, 2, QStringLiteral("third"));
    QCOMPARE(model.data(model.index(row, 2)).toString(), QStringLiteral("third"));
    QCOMPARE(model.cell(row, 1), QString());
    QCOMPARE(model.data(model.index(row, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
}

void TestListItemsModel::insertedColumnShiftsCells()
{
    ListItemsModel model;
    twoColumns(model);
    model.addRows({{QStringLiteral("a"), QStringLiteral("b")}});
    model.insertColumnHeader(1, QStringLiteral("Middle"), Qt::AlignLeft);
    QCOMPARE(model.cell(0, 0), QStringLiteral("a"));
    QCOMPARE(model.cell(0, 1), QString());
    QCOMPARE(model.cell(0, 2), QStringLiteral("b"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Middle"));
}

void TestListItemsModel::labelsEditableOnlyWhenAsked()
{
    ListItemsModel model;
    twoColumns(model);
    model.addRow(QString(), QStringLiteral("x"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    model.setLabelsEditable(true);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
}

// Rows handed over at once are read from the caller's strings until the event loop
// encodes them; changes made meanwhile, to rows encoded or not, all hold.
void TestListItemsModel::rowsTakenAtOnceAreEncodedLater()
{
    ListItemsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    twoColumns(model);
    QList<QStringList> given = rows(30000);
    model.addRows(given);
    model.addRows(rows(100));
    QCOMPARE(model.rowCount(), 30100);
    QCOMPARE(model.rowsNotEncoded(), 30100);
    QCOMPARE(model.cell(29999, 1), QStringLiteral("cell 29999"));
    QCOMPARE(model.cell(29999, 5), QString());
    // Rows of the second batch, and their marks, read before any row is recorded.
    QCOMPARE(model.cell(30050, 1), QStringLiteral("cell 50"));
    QVERIFY(!model.checked(30050));
    QCOMPARE(model.smallIcon(30050), 0);
    // A mark set deep in the list leaves the rows after it as they were.
    model.setChecked(20000, true);
    QVERIFY(model.checked(20000));
    QVERIFY(!model.checked(20001));
    QCOMPARE(model.cell(30050, 1), QStringLiteral("cell 50"));
    // The caller's list stays its own.
    given[0][1] = QStringLiteral("caller's change");
    QCOMPARE(model.cell(0, 1), QStringLiteral("cell 0"));
    given = {};

    model.setCell(3, 1, QStringLiteral("changed"));
    model.setKey(4, QStringLiteral("4A"));
    model.removeRowAt(5);
    model.insertColumnHeader(0, QStringLiteral("First"), Qt::AlignLeft);
    QCOMPARE(model.rowsNotEncoded(), 0);
    model.addRows(rows(20000));
    model.removeRowAt(30099);
    model.setCell(30100, 2, QStringLiteral("late change"));
    QVERIFY(model.rowsNotEncoded() > 0);
    const qint64 before = model.heldBytes();
    QTRY_COMPARE(model.rowsNotEncoded(), 0);
    QVERIFY(model.heldBytes() < before);

    QCOMPARE(model.count(), 50098);
    QCOMPARE(model.cell(3, 2), QStringLiteral("changed"));
    QCOMPARE(model.cell(4, 1), QStringLiteral("4"));
    QCOMPARE(model.rowOfKey(QStringLiteral("4A")), 4);
    QCOMPARE(model.cell(5, 1), QStringLiteral("6"));
    QCOMPARE(model.cell(30098, 2), QStringLiteral("cell 99"));
    QCOMPARE(model.cell(30099, 1), QStringLiteral("cell 1"));
    QCOMPARE(model.cell(30100, 2), QStringLiteral("late change"));
    QCOMPARE(model.cell(50097, 0), QStringLiteral("19999"));
    QVERIFY(model.checked(19999));
    model.clear();
    model.addRows(rows(3));
    QCOMPARE(model.cell(2, 0), QStringLiteral("2"));
}

void TestListItemsModel::rowsInsertedAtTheTopKeepTheirParts()
{
    ListItemsModel model;
    QAbstractItemModelTester tester(&model);
    twoColumns(model);
    model.addRow(QStringLiteral("1A"), QStringLiteral("first"));
    model.setTag(0, 7);
    model.setToolTip(0, QStringLiteral("tip"));
    model.setBold(0, true);
    QCOMPARE(model.insertRow(0, QStringLiteral("2A"), QStringLiteral("newest")), 0);
    QCOMPARE(model.cell(0, 0), QStringLiteral("newest"));
    QCOMPARE(model.rowOfKey(QStringLiteral("1A")), 1);
    QCOMPARE(model.tag(1), QVariant(7));
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    QVERIFY(model.data(model.index(1, 1), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model.data(model.index(0, 0), Qt::FontRole).isValid());
    QVERIFY(model.toolTip(0).isEmpty());
    QVERIFY_THROWS_EXCEPTION(platform::ComError, model.insertRow(0, QStringLiteral("1A"), {}));
    model.removeRowAt(0);
    QCOMPARE(model.toolTip(0), QStringLiteral("tip"));

    model.addRows({{QStringLiteral("a")}, {QStringLiteral("b")}},
                  {QStringLiteral("3A"), QStringLiteral("4A")}, 2);
    QCOMPARE(model.rowOfKey(QStringLiteral("4A")), 2);
    QCOMPARE(model.smallIcon(2), 2);
    QCOMPARE(model.cell(2, 0), QStringLiteral("b"));
    QVERIFY_THROWS_EXCEPTION(platform::ComError,
                             model.addRows({{QStringLiteral("c")}}, {QStringLiteral("3A")}, 0));
    QCOMPARE(model.count(), 3);
}

namespace {

// A change to a long list, as the browser's fill and its walks make them.
struct Change
{
    enum Kind
    {
        AddKeyed,   // `count` rows with keys, tags and tips, in batches as a fill hands them
        AddKeyless, // `count` rows handed over at once, no key
        Remove,     // `count` rows at `at`, one at a time
        WalkUp,     // every other row from `at` up to the top removed, last first
        RemoveMany, // at once: a run of three rows at `at`, then every `count`-th row after
        InsertTop,  // one keyed row put at the top
        Rekey,      // the row at `at` takes a new key
        AddBack     // the first key removed comes back at the end
    } kind;
    int count = 0;
    int at = 0;
};

// What each row should read: its key, first cell, tag and tip.
struct Expected
{
    QString key, text;
    QVariant tag;
    QString tip;
};

// Tags of each kind a row holds: a position, and others held beside the rows.
QVariant tagOf(int n)
{
    switch (n % 4) {
    case 0:
        return n;
    case 1:
        return QStringLiteral("tag %1").arg(n);
    case 2:
        return -n;
    default:
        return qlonglong(n);
    }
}

} // namespace

Q_DECLARE_METATYPE(QList<Change>)

// Rows are held in blocks of 4,096 and found by key through ids that stay with them:
// after each run of changes every row reads its own key, text, tag and tip, every key
// finds its row and a removed key none.
void TestListItemsModel::keysAndTagsFollowRowsThatComeAndGo_data()
{
    constexpr int B = 4096;
    QTest::addColumn<QList<Change>>("changes");
    using C = Change;
    QTest::newRow("removals at block ends")
        << QList<C>{{C::AddKeyed, 3 * B},      {C::Remove, 1, B - 1}, {C::Remove, 1, B - 1},
                    {C::Remove, 3, 2 * B - 5}, {C::Remove, 1, 0},     {C::AddBack}};
    QTest::newRow("a delete walk from the end up, the key table still growing")
        << QList<C>{{C::AddKeyed, 5000},
                    {C::WalkUp, 0, 4999},
                    {C::AddKeyed, 30000},
                    {C::WalkUp, 0, 20000},
                    {C::AddBack}};
    QTest::newRow("keyless rows between keyed ones") << QList<C>{{C::AddKeyed, B - 3},
                                                                 {C::AddKeyless, 10},
                                                                 {C::AddKeyed, B},
                                                                 {C::Remove, 4, B - 5},
                                                                 {C::Rekey, 0, B}};
    QTest::newRow("scattered rows and a run taken at once, across block ends")
        << QList<C>{{C::AddKeyed, 3 * B}, {C::RemoveMany, 97, B - 2}, {C::RemoveMany, 1, 0},
                    {C::AddKeyless, 5},   {C::RemoveMany, 2, 1},      {C::AddBack}};
    QTest::newRow("a row put at the top, then removals and new keys")
        << QList<C>{{C::AddKeyed, B + 2}, {C::InsertTop},    {C::Remove, 2, B},
                    {C::Rekey, 0, 5},     {C::AddKeyed, 10}, {C::AddBack}};
}

void TestListItemsModel::keysAndTagsFollowRowsThatComeAndGo()
{
    QFETCH(QList<Change>, changes);
    ListItemsModel model;
    twoColumns(model);
    std::vector<Expected> expected;
    QStringList removed;
    int next = 0;
    const auto removeAt = [&](int row) {
        if (!expected[size_t(row)].key.isEmpty())
            removed << expected[size_t(row)].key;
        model.removeRowAt(row);
        expected.erase(expected.begin() + row);
    };
    for (const Change &c : changes) {
        switch (c.kind) {
        case Change::AddKeyed:
            for (int done = 0; done < c.count;) {
                QList<QStringList> batch;
                QStringList keys;
                const int first = model.count();
                for (int i = 0; i < 256 && done < c.count; ++i, ++done, ++next) {
                    keys << QStringLiteral("%1A").arg(next);
                    batch << QStringList{QStringLiteral("m%1").arg(next)};
                    expected.push_back({keys.last(), batch.last().first(), tagOf(next),
                                        QStringLiteral("tip %1").arg(next)});
                }
                model.addRows(batch, keys, 0);
                for (int i = first; i < model.count(); ++i) {
                    model.setTag(i, expected[size_t(i)].tag);
                    model.setToolTip(i, expected[size_t(i)].tip);
                }
            }
            break;
        case Change::AddKeyless: {
            QList<QStringList> batch;
            for (int i = 0; i < c.count; ++i, ++next) {
                batch << QStringList{QStringLiteral("n%1").arg(next)};
                expected.push_back({QString(), batch.last().first(), QVariant(), QString()});
            }
            model.addRows(batch);
            break;
        }
        case Change::Remove:
            for (int i = 0; i < c.count; ++i)
                removeAt(c.at);
            break;
        case Change::WalkUp:
            for (int row = c.at; row >= 0; row -= 2)
                removeAt(row);
            break;
        case Change::RemoveMany: {
            std::vector<int> gone{c.at, c.at + 2, c.at + 1};
            for (int row = c.at + 2 + c.count; row < model.count(); row += c.count)
                gone.push_back(row);
            // Out of order, twice, and beyond the rows: the same removal.
            gone.push_back(c.at);
            gone.push_back(model.count());
            std::vector<Expected> left;
            for (int row = 0; row < int(expected.size()); ++row) {
                if (std::find(gone.begin(), gone.end(), row) == gone.end())
                    left.push_back(expected[size_t(row)]);
                else if (!expected[size_t(row)].key.isEmpty())
                    removed << expected[size_t(row)].key;
            }
            model.removeRows(gone);
            expected = left;
            break;
        }
        case Change::InsertTop: {
            const QString key = QStringLiteral("%1A").arg(next);
            model.insertRow(0, key, QStringLiteral("top %1").arg(next));
            expected.insert(expected.begin(), {key, QStringLiteral("top %1").arg(next), {}, {}});
            ++next;
            break;
        }
        case Change::Rekey: {
            const QString key = QStringLiteral("new%1").arg(next++);
            if (!expected[size_t(c.at)].key.isEmpty())
                removed << expected[size_t(c.at)].key;
            model.setKey(c.at, key);
            expected[size_t(c.at)].key = key;
            QVERIFY_THROWS_EXCEPTION(platform::ComError, model.setKey(c.at == 0 ? 1 : 0, key));
            break;
        }
        case Change::AddBack: {
            const QString key = removed.takeFirst();
            model.addRow(key, QStringLiteral("back"));
            expected.push_back({key, QStringLiteral("back"), {}, {}});
            break;
        }
        }
    }
    QCOMPARE(model.count(), int(expected.size()));
    for (int row = 0; row < model.count(); ++row) {
        const Expected &e = expected[size_t(row)];
        QCOMPARE(model.key(row), e.key);
        QCOMPARE(model.cell(row, 0), e.text);
        QCOMPARE(model.tag(row), e.tag);
        QCOMPARE(model.tag(row).metaType(), e.tag.metaType());
        QCOMPARE(model.toolTip(row), e.tip);
        if (!e.key.isEmpty())
            QCOMPARE(model.rowOfKey(e.key), row);
    }
    for (const QString &key : removed)
        QCOMPARE(model.rowOfKey(key), -1);
}

// Rows taken out at once go as runs of neighbours, one removal each, from the top;
// while each run goes, the rows left read their own tags and tips.
void TestListItemsModel::manyRowsGoAsRuns()
{
    ListItemsModel model;
    twoColumns(model);
    QAbstractItemModelTester tester(&model);
    model.addRows(rows(20));
    for (int i = 0; i < 20; ++i) {
        model.setTag(i, i);
        model.setToolTip(i, QStringLiteral("tip %1").arg(i));
    }
    QList<std::pair<int, int>> runs;
    QStringList misread;
    const auto readAll = [&](const char *when) {
        for (int row = 0; row < model.count(); ++row) {
            const int n = model.cell(row, 0).toInt();
            if (model.tag(row).toInt() != n ||
                model.toolTip(row) != QStringLiteral("tip %1").arg(n))
                misread << QStringLiteral("%1 row %2").arg(QLatin1String(when)).arg(row);
        }
    };
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                runs.append({first, last});
                readAll("before");
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &) { readAll("after"); });
    model.removeRows({19, 3, 4, 5, 0, 10, 12, 11, 17});
    const QList<std::pair<int, int>> expectedRuns{{0, 0}, {2, 4}, {6, 8}, {10, 10}, {11, 11}};
    QCOMPARE(runs, expectedRuns);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QLatin1String(", "))));
    QStringList left;
    for (int row = 0; row < model.count(); ++row)
        left << model.cell(row, 0);
    QCOMPARE(left.join(QLatin1Char(' ')), QStringLiteral("1 2 6 7 8 9 13 14 15 16 18"));
    readAll("at the end");
    QVERIFY(misread.isEmpty());
    runs.clear();
    model.removeRows({});
    model.removeRows({-1, 11});
    QVERIFY(runs.isEmpty());
}

// Runs removed together from a long list, across the record store's blocks and with rows
// still to be encoded behind rows added one by one: while each run goes, every row left
// reads its own cells and key and is found by it, and a run's rows are found until they go.
void TestListItemsModel::runsAcrossBlocksOfAFillingListKeepKeys()
{
    ListItemsModel model;
    twoColumns(model);
    constexpr int Rows = 10000;
    QList<QStringList> batch;
    QStringList keys;
    for (int i = 0; i < Rows; ++i) {
        if (i < 3000) {
            model.addRow(QStringLiteral("%1k").arg(i), QString::number(i));
            continue;
        }
        batch.append({QString::number(i), QStringLiteral("cell %1").arg(i)});
        keys << QStringLiteral("%1k").arg(i);
    }
    model.addRows(batch, keys, 0);
    for (int i = 0; i < Rows; i += 7)
        model.setTag(i, i);
    std::vector<int> gone;
    for (int row : {0, 1, 2, 4095, 4096, 4097, 2999, 3000, 8191, 8192, 9999})
        gone.push_back(row);
    for (int row = 5000; row < 5300; row += 3)
        gone.push_back(row);
    QStringList misread;
    const auto readAll = [&](const char *when) {
        for (int row = 0; row < model.count(); ++row) {
            const QString n = model.cell(row, 0);
            if (model.key(row) != n + QLatin1Char('k') || model.rowOfKey(n + 'k') != row ||
                (n.toInt() % 7 == 0 && model.tag(row).toInt() != n.toInt()))
                misread << QStringLiteral("%1 row %2").arg(QLatin1String(when)).arg(row);
        }
    };
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                readAll("before");
                for (int row = first; row <= last; ++row)
                    if (model.rowOfKey(model.cell(row, 0) + 'k') != row)
                        misread << QStringLiteral("going row %1").arg(row);
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &) { readAll("after"); });
    model.removeRows(gone);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.mid(0, 10).join(QLatin1String(", "))));
    QCOMPARE(model.count(), Rows - int(gone.size()));
    for (int row : gone)
        QCOMPARE(model.rowOfKey(QStringLiteral("%1k").arg(row)), -1);
    QCOMPARE(model.cell(0, 0), QStringLiteral("3"));
    QCOMPARE(model.cell(model.count() - 1, 0), QStringLiteral("9998"));
    // The list goes on as before: rows added and removed one by one after the runs.
    model.addRow(QStringLiteral("newk"), QStringLiteral("new"));
    QCOMPARE(model.rowOfKey(QStringLiteral("newk")), model.count() - 1);
    model.removeRowAt(0);
    QCOMPARE(model.cell(0, 0), QStringLiteral("4"));
    QCOMPARE(model.rowOfKey(QStringLiteral("4k")), 0);
}

// Texts that repeat down the rows are held once: each row still reads its own, non-ASCII
// and empty cells included, after it was encoded, changed, or its columns moved; a tag
// set on one row of several with the same value changes that row only.
void TestListItemsModel::sharedTextsAndTagsStayTheirRows()
{
    ListItemsModel model;
    twoColumns(model);
    model.insertColumnHeader(2, QStringLiteral("Account"), Qt::AlignLeft);
    const QString longText = QStringLiteral("Grüße – 注文 ").repeated(10);
    const auto sender = [](int i) {
        return QStringLiteral("Kundin %1 <ä%1@example.com>").arg(i % 5);
    };
    const auto expected = [&](int i) {
        return QStringList{sender(i), i % 3 == 0 ? QString() : QStringLiteral("Bestellung"),
                           i % 7 == 0 ? longText + QString::number(i) : QStringLiteral("Süd")};
    };
    QList<QStringList> batch;
    for (int i = 0; i < 20000; ++i)
        batch << expected(i);
    model.addRows(batch);
    model.encodeAll();
    QCOMPARE(model.rowsNotEncoded(), 0);
    QVERIFY2(model.heldBytes() < 20000 * 40 + 7 * 1024 * 1024,
             qPrintable(QString::number(model.heldBytes())));
    model.setCell(6, 0, QStringLiteral("Jemand anderes"));
    model.setCell(7, 1, QString());
    const auto cellsOf = [&](int row) {
        return QStringList{model.cell(row, 0), model.cell(row, 1), model.cell(row, 2)};
    };
    for (int row = 0; row < 20000; ++row) {
        QStringList want = expected(row);
        if (row == 6)
            want[0] = QStringLiteral("Jemand anderes");
        if (row == 7)
            want[1].clear();
        QCOMPARE(cellsOf(row), want);
    }
    QCOMPARE(model.cell(1, 0), sender(1));
    // A column put in front moves every cell, shared or not.
    model.insertColumnHeader(0, QStringLiteral("First"), Qt::AlignLeft);
    QCOMPARE(model.cell(21, 1), sender(21));
    QCOMPARE(model.cell(21, 3), longText + QStringLiteral("21"));
    QCOMPARE(model.cell(21, 0), QString());

    model.setTag(1, QStringLiteral("same"));
    model.setTag(2, QStringLiteral("same"));
    model.setTag(3, 5);
    model.setTag(4, 5);
    model.setTag(2, QStringLiteral("other"));
    model.setTag(4, 6);
    QCOMPARE(model.tag(1), QVariant(QStringLiteral("same")));
    QCOMPARE(model.tag(2), QVariant(QStringLiteral("other")));
    QCOMPARE(model.tag(3), QVariant(5));
    QCOMPARE(model.tag(4), QVariant(6));
    QVERIFY(!model.tag(5).isValid());
    model.setTag(2, QVariant());
    QVERIFY(!model.tag(2).isValid());
    QCOMPARE(model.tag(1), QVariant(QStringLiteral("same")));
}

QTEST_MAIN(TestListItemsModel)
#include "tst_listitemsmodel.moc"
