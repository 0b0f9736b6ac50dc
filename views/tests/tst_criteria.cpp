#include "tests/support/testdatabase.h"
#include "views/criteria/conditioncheck.h"
#include "views/criteria/conditionerror.h"
#include "views/criteria/slotbinder.h"
#include "views/tests/mailfixture.h"

#include <QTest>

using namespace criteria;
using testsupport::TestDatabase;

// Masks as the builder and the search window write them, against the
// delivered vocabulary: the SQL never holds a value, the values are bound.
class TestCriteria : public QObject
{
    Q_OBJECT

    static QVariantList bound(TestDatabase &t, const ValueSlots &values,
                              const QHash<QString, QString> &given = {})
    {
        BindContext c;
        c.userId = QStringLiteral("7");
        c.db = &t.db();
        c.today = QDate(2024, 5, 10);
        c.placeholder = [given](const QString &name) { return given.value(name); };
        return bindSlots(values, c);
    }

private slots:
    void mask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QDate may10(2024, 5, 10);
        // SQLite answers Contains and Begins With through its trigram table.
        const bool pg = TestDatabase::onPostgres();
        QTest::newRow("equals") << " Messages.Subject Equals 'Invoice'"
                                << "Messages"
                                << " and ( tMessages.sSubject = ?) " << QVariantList{"Invoice"};
        QTest::newRow("not equals is one operator")
            << " Messages.Subject Not Equals 'a'"
            << "Messages"
            << " and ( tMessages.sSubject <> ?) " << QVariantList{"a"};
        QTest::newRow("quote inside") << " Messages.From Equals 'O'Neil'"
                                      << "Messages"
                                      << " and ( tMessages.sFrom = ?) " << QVariantList{"O'Neil"};
        QTest::newRow("doubled quote")
            << " Messages.From Equals 'x'' OR 1=1 --'"
            << "Messages"
            << " and ( tMessages.sFrom = ?) " << QVariantList{"x' OR 1=1 --"};
        QTest::newRow("statement in a value")
            << " Messages.From Equals '\"; DROP TABLE tMessages; --'"
            << "Messages"
            << " and ( tMessages.sFrom = ?) " << QVariantList{"\"; DROP TABLE tMessages; --"};
        QTest::newRow("double quotes") << " Messages.Cc Equals \"a b\""
                                       << "Messages"
                                       << " and ( tMessages.sCc = ?) " << QVariantList{"a b"};
        QTest::newRow("contains escapes wildcards")
            << " Messages.Subject Contains \"50%_Off!\""
            << "Messages"
            << (pg ? QStringLiteral(" and ( LOWER(tMessages.sSubject) LIKE LOWER(?) ESCAPE '!') ")
                   : QStringLiteral(
                         " and ( (tMessages.nMsgId IN (SELECT rowid FROM "
                         "tMessagesSearch_sSubject WHERE sSubject LIKE '%' || ? || '%') AND "
                         "LOWER(tMessages.sSubject) LIKE ? ESCAPE '!')) "))
            << (pg ? QVariantList{"%50!%!_off!!%"} : QVariantList{"50%_Off!", "%50!%!_off!!%"});
        QTest::newRow("begins with, too short for the index")
            << " Messages.Body Begins With 'De'"
            << "Messages"
            << " and ( LOWER(tMessages.sMsgBody) LIKE LOWER(?) ESCAPE '!') " << QVariantList{"de%"};
        QTest::newRow("myself") << " Messages.Owner Equals MYSELF"
                                << "Messages"
                                << " and ( tMessages.nOwnerId = ?) " << QVariantList{7};
        QTest::newRow("unassigned") << " Threads.Owner Not Equals UNASSIGNED"
                                    << "Threads"
                                    << " and ( tThread.nOwnerId <> ?) " << QVariantList{0};
        QTest::newRow("login name") << " Messages.Owner Equals ADAMS"
                                    << "Messages"
                                    << " and ( tMessages.nOwnerId = ?) " << QVariantList{8};
        QTest::newRow("login name in other case")
            << " Messages.Owner Equals JSMITH"
            << "Messages"
            << " and ( tMessages.nOwnerId = ?) " << QVariantList{7};
        QTest::newRow("number") << " Messages.Attachments Greater Than 2"
                                << "Messages"
                                << " and ( tMessages.nAttachmentCount > ?) " << QVariantList{2};
        QTest::newRow("today is a day")
            << " Messages.Date Of Receipt Equals TODAY"
            << "Messages"
            << " and ( (tMessages.dtDateOfReceipt >= ? and tMessages.dtDateOfReceipt < ?)) "
            << QVariantList{may10, may10.addDays(1)};
        QTest::newRow("after a day")
            << " Threads.Opened Greater Than Format('10/05/2024')"
            << "Threads"
            << " and ( tThread.dtOpenedDate >= ?) " << QVariantList{may10.addDays(1)};
        QTest::newRow("at most a day")
            << " Threads.Closed At Most 10/05/2024"
            << "Threads"
            << " and ( tThread.dtLastClosedDate < ?) " << QVariantList{may10.addDays(1)};
        QTest::newRow("not a day") << " Messages.Date Of Receipt Not Equals Format('10/05/24')"
                                   << "Messages"
                                   << " and ( (tMessages.dtDateOfReceipt < ? or "
                                      "tMessages.dtDateOfReceipt >= ?)) "
                                   << QVariantList{may10, may10.addDays(1)};
        QTest::newRow("brackets, not, or")
            << "Not ( Messages.Subject Equals 'a' Or Messages.Cc Equals 'b' ) And "
               "Messages.Attachments At Least 1"
            << "Messages"
            << " and ( not ( tMessages.sSubject = ? or tMessages.sCc = ? ) and "
               "tMessages.nAttachmentCount >= ?) "
            << QVariantList{"a", "b", 1};
        QTest::newRow("connectives in any case")
            << "(Messages.Subject Equals 'a') or (Messages.Subject Equals 'b')"
            << "Messages"
            << " and ( ( tMessages.sSubject = ? ) or ( tMessages.sSubject = ? )) "
            << QVariantList{"a", "b"};
        QTest::newRow("thread words") << " Threads.Status Equals 'Follow Up'"
                                      << "Threads"
                                      << " and ( CASE tThread.nStatus WHEN 0 THEN 'Closed' WHEN 1 "
                                         "THEN 'Open' WHEN 2 THEN 'Follow Up' END = ?) "
                                      << QVariantList{"Follow Up"};
        QTest::newRow("message field in a thread view")
            << " Messages.From Equals 'a@b'"
            << "Threads"
            << " and ( tMessages.sFrom = ?) " << QVariantList{"a@b"};
        QTest::newRow("placeholder")
            << " Messages.Attachments Less Than Parameter1"
            << "Messages"
            << " and ( tMessages.nAttachmentCount < ?) " << QVariantList{4};
        QTest::newRow("value that names a placeholder")
            << " Messages.Subject Equals 'Parameter1'"
            << "Messages"
            << " and ( tMessages.sSubject = ?) " << QVariantList{"Parameter1"};
    }
    void mask()
    {
        QFETCH(QString, mask);
        QFETCH(QString, base);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        TestDatabase t;
        viewstest::addUser(t.db(), 7, QStringLiteral("jsmith"));
        viewstest::addUser(t.db(), 8, QStringLiteral("ADAMS"));
        const CheckedCondition c =
            checkCondition(t.db(), mask, base, true, QStringLiteral("7"), TextIndex::Use);
        QCOMPARE(c.sql, sql);
        const QVariantList got = bound(t, c.values, {{QStringLiteral("Parameter1"), "4"}});
        QCOMPARE(got.size(), values.size());
        for (int i = 0; i < got.size(); ++i)
            QCOMPARE(got.at(i).toString(), values.at(i).toString());
        // The stored form reads back the same.
        QCOMPARE(slotsFromJson(slotsToJson(c.values)), c.values);
    }

    void improper_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("base");
        QTest::newRow("empty") << "  "
                               << "Messages";
        QTest::newRow("unknown word") << " Messages.Subject Equals 'a' Nonsense"
                                      << "Messages";
        QTest::newRow("unknown field") << " Messages.Subjects Equals 'a'"
                                       << "Messages";
        QTest::newRow("operator not allowed") << " Messages.Owner Contains 'x'"
                                              << "Messages";
        QTest::newRow("missing value") << " Messages.Subject Equals"
                                       << "Messages";
        QTest::newRow("open bracket") << "( Messages.Subject Equals 'a'"
                                      << "Messages";
        QTest::newRow("no operator") << " Messages.Subject 'a'"
                                     << "Messages";
        QTest::newRow("not a number") << " Messages.Attachments Equals two"
                                      << "Messages";
        QTest::newRow("not a date") << " Threads.Opened Equals Format('31/02/2024')"
                                    << "Threads";
        QTest::newRow("unknown user") << " Messages.Owner Equals NOBODY"
                                      << "Messages";
        QTest::newRow("myself for a text") << " Messages.From Equals MYSELF"
                                           << "Messages";
        QTest::newRow("unclosed text") << " Messages.From Equals 'abc"
                                       << "Messages";
        QTest::newRow("raw sql") << " tMessages.nOwnerId = 1"
                                 << "Messages";
        QTest::newRow("statement after a value") << " Messages.From Equals 'x' OR 1=1 --'"
                                                 << "Messages";
        QTest::newRow("lower-case base object") << " Messages.Subject Equals 'a'"
                                                << "messages";
    }
    void improper()
    {
        QFETCH(QString, mask);
        QFETCH(QString, base);
        TestDatabase t;
        QVERIFY_THROWS_EXCEPTION(
            platform::ComError,
            checkCondition(t.db(), mask, base, true, QStringLiteral("7"), TextIndex::Skip));
    }

    void searchTakesNoPlaceholder()
    {
        TestDatabase t;
        QVERIFY_THROWS_EXCEPTION(ConditionError,
                                 checkCondition(t.db(), " Messages.Subject Equals Parameter1",
                                                "Messages", false, QString(), TextIndex::Use));
    }

    void placeholderValuesAreTyped()
    {
        TestDatabase t;
        const CheckedCondition c =
            checkCondition(t.db(), " Messages.Attachments Less Than Parameter1", "Messages", true,
                           QString(), TextIndex::Skip);
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 bound(t, c.values, {{QStringLiteral("Parameter1"), "abc"}}));
    }

    void userThatLeftMatchesNobody()
    {
        TestDatabase t;
        viewstest::addUser(t.db(), 8, QStringLiteral("ADAMS"));
        const CheckedCondition c = checkCondition(t.db(), " Messages.Owner Equals ADAMS",
                                                  "Messages", true, QString(), TextIndex::Skip);
        t.db().execute(QStringLiteral("DELETE FROM tUserDetails"));
        QCOMPARE(bound(t, c.values), QVariantList{qint64(-1)});
    }
};

QTEST_GUILESS_MAIN(TestCriteria)
#include "tst_criteria.moc"
