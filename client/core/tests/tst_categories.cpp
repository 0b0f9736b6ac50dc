#include "client/core/categories.h"
#include "client/core/clienttexts.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using pendrel::Categories;
using pendrel::CategoryOutcome;
using pendrel::ClientTexts;

class TestCategories : public QObject
{
    Q_OBJECT

private slots:
    void addingGivesIdsFromOne()
    {
        clienttest::Fixture f;
        const auto first = Categories::add(QStringLiteral("  Billing  "));
        QCOMPARE(first.outcome, CategoryOutcome::Done);
        QCOMPARE(first.id, 1);
        const auto second = Categories::add(QStringLiteral("Bob's complaints"));
        QCOMPARE(second.id, 2);
        const auto row = testsupport::firstRow(
            f.db(), QStringLiteral("SELECT * FROM tCategory WHERE nCategoryId = 2"));
        QCOMPARE(row.text("sCategoryType"), QStringLiteral("Bob's complaints"));
        QCOMPARE(row.toInt("nLastUserId"), f.userId());
        QVERIFY(row.dateTime("dtLastUpdatedDate").isValid());
        const auto list = Categories::list();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().name, QStringLiteral("Billing"));
    }

    void addingRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("taken name")
            << "Billing" << int(CategoryOutcome::Exists) << ClientTexts::CategoryExists;
        QTest::newRow("taken name in upper case")
            << "BILLING" << int(CategoryOutcome::Exists) << ClientTexts::CategoryExists;
        QTest::newRow("taken name in lower case, blanks around")
            << " billing " << int(CategoryOutcome::Exists) << ClientTexts::CategoryExists;
        QTest::newRow("blank name")
            << "   " << int(CategoryOutcome::Failed) << ClientTexts::CategoryEmpty;
    }

    void addingRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        clienttest::Fixture f;
        QCOMPARE(Categories::add(QStringLiteral("Billing")).outcome, CategoryOutcome::Done);
        f.boxes().clear();
        QCOMPARE(int(Categories::add(name).outcome), outcome);
        QCOMPARE(f.boxes().texts(), QStringList{text});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCategory")), 1);
        QVERIFY(!f.db().inTransaction());
    }

    // A database whose categories were numbered "greatest id plus 1", with or
    // without a counter row, and one whose counter stands above the table.
    void newIdIsAboveCounterAndTable_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("counter"); // -1: no counter row
        QTest::addColumn<int>("id");
        QTest::newRow("six rows, no counter row") << 6 << -1 << 7;
        QTest::newRow("six rows, counter at 0") << 6 << 0 << 7;
        QTest::newRow("one row, counter at 0") << 1 << 0 << 2;
        QTest::newRow("counter above the table") << 2 << 40 << 41;
        QTest::newRow("empty table, no counter row") << 0 << -1 << 1;
    }

    void newIdIsAboveCounterAndTable()
    {
        QFETCH(int, rows);
        QFETCH(int, counter);
        QFETCH(int, id);
        clienttest::Fixture f;
        f.db().execute(QStringLiteral("DELETE FROM tAutonumbers WHERE sFieldName = 'Category'"));
        if (counter >= 0)
            f.db().execute(QStringLiteral("INSERT INTO tAutonumbers (sFieldName, nLastNumber, "
                                          "sparam1) VALUES ('Category', ?, '0')"),
                           {counter});
        for (int i = 1; i <= rows; ++i)
            f.db().execute(QStringLiteral("INSERT INTO tCategory (nCategoryId, sCategoryType) "
                                          "VALUES (?, ?)"),
                           {i, QStringLiteral("Old %1").arg(i)});
        const auto added = Categories::add(QStringLiteral("New"));
        QCOMPARE(added.outcome, CategoryOutcome::Done);
        QCOMPARE(added.id, id);
        QCOMPARE(f.boxes().count(), 0);
        // The counter caught up, so the next one follows on.
        QCOMPARE(Categories::add(QStringLiteral("Newer")).id, id + 1);
        QCOMPARE(f.count(QStringLiteral("SELECT nLastNumber FROM tAutonumbers "
                                        "WHERE sFieldName = 'Category'")),
                 id + 1);
    }

    void counterThatCannotBeDrawnIsError10020()
    {
        clienttest::Fixture f;
        f.db().execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = NULL "
                                      "WHERE sFieldName = 'Category'"));
        QCOMPARE(Categories::add(QStringLiteral("New")).outcome, CategoryOutcome::Failed);
        QCOMPARE(f.boxes().texts(),
                 QStringList{QStringLiteral("The counter \"Category\" holds no number\r\n"
                                            "Attempted 10.Try this operation some time after")});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCategory")), 0);
        QVERIFY(!f.db().inTransaction());
    }

    void renaming()
    {
        clienttest::Fixture f;
        Categories::add(QStringLiteral("Billing"));
        const qint32 other = Categories::add(QStringLiteral("Other")).id;
        // No check for a duplicate on rename.
        QCOMPARE(Categories::rename(other, QStringLiteral("Billing")), CategoryOutcome::Done);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCategory WHERE sCategoryType = "
                                        "'Billing'")),
                 2);
        f.boxes().clear();
        QCOMPARE(Categories::rename(99, QStringLiteral("X")), CategoryOutcome::NotFound);
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::CatgoryNotFound});
        QCOMPARE(Categories::rename(other, QStringLiteral(" ")), CategoryOutcome::Failed);
    }

    void linksOfAThread()
    {
        clienttest::Fixture f;
        for (const char *name : {"A", "B", "C"})
            Categories::add(QString::fromLatin1(name));
        QVERIFY(Categories::saveLinks(30, {3, 1}, {}));
        QCOMPARE(Categories::linksOf(30), (QList<qint32>{1, 3}));
        // Two unchecked and one checked in one confirmation.
        QVERIFY(Categories::saveLinks(30, {2}, {1, 3}));
        QCOMPARE(Categories::linksOf(30), QList<qint32>{2});
        QCOMPARE(f.count(QStringLiteral("SELECT nLastUserId FROM tThreadCategories")), f.userId());
    }

    void failedConfirmationWritesNothing()
    {
        clienttest::Fixture f;
        Categories::add(QStringLiteral("A"));
        Categories::add(QStringLiteral("B"));
        QVERIFY(Categories::saveLinks(30, {1}, {}));
        f.boxes().clear();
        // A link that exists fails on its key; the link added before it is undone.
        QVERIFY(!Categories::saveLinks(30, {2, 1}, {}));
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(Categories::linksOf(30), QList<qint32>{1});
    }

    void deletingRemovesEveryLink()
    {
        clienttest::Fixture f;
        const qint32 id = Categories::add(QStringLiteral("A")).id;
        Categories::add(QStringLiteral("B"));
        Categories::saveLinks(30, {id, 2}, {});
        Categories::saveLinks(31, {id}, {});
        QCOMPARE(Categories::remove(id), CategoryOutcome::Done);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThreadCategories")), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCategory")), 1);
        f.boxes().clear();
        QCOMPARE(Categories::remove(id), CategoryOutcome::NotFound);
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::CategoryNotFound});
    }
};

QTEST_MAIN(TestCategories)
#include "tst_categories.moc"
