#include "platform/db/database.h"
#include "platform/security/passwordhash.h"
#include "schema/deliveredschema.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace platform::db;
using testsupport::TestDatabase;

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void everyTableExists()
    {
        TestDatabase t;
        const QStringList tables{
            "tMessages",   "tTempInbox",        "tTempOutbox",  "tThread",      "tStatus",
            "tCategory",   "tThreadCategories", "tCustomer",    "tRefMailAddr", "tUserDetails",
            "tuserconfig", "tuserlogcontrol",   "tAutonumbers", "tConstants",   "tSettings",
            "tConfig",     "tAccount",          "tTemplate",    "color",        "tFiltertype"};
        for (const QString &table : tables)
            QVERIFY2(
                t.db().query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).isEmpty(),
                qPrintable(table));
    }

    void omittedNumbersAreZero()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO tTempInbox (nMsgId, sSubject) VALUES (1, 'x')"));
        const auto row = testsupport::firstRow(
            db, QStringLiteral("SELECT nThreadId, nReferenceMsgId, nOwnerId, nDeleteFlag, "
                               "nRefCustId, bEscalate, nAttachmentCount FROM tTempInbox"));
        for (const QString &c : row.columnNames()) {
            QVERIFY2(!row.isNull(c), qPrintable(c));
            QCOMPARE(row.toInt(c), 0);
        }
        db.execute(QStringLiteral("INSERT INTO tThread (nThreadId) VALUES (3)"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT nStatus + nAge + nOwnerId FROM tThread")).toInt(),
                 0);
    }

    void seedRows()
    {
        TestDatabase t;
        Database &db = t.db();
        const RowSet ladder =
            db.query(QStringLiteral("SELECT nAgeFrom, sStatus FROM tStatus ORDER BY nAgeFrom"));
        QCOMPARE(ladder.size(), 3);
        QCOMPARE(ladder.at(0).text(QStringLiteral("sStatus")), QStringLiteral("Just Arrived"));
        QCOMPARE(ladder.at(0).toInt(QStringLiteral("nAgeFrom")), 0);
        QCOMPARE(ladder.at(1).text(QStringLiteral("sStatus")), QStringLiteral("Non Critical"));
        QCOMPARE(ladder.at(2).text(QStringLiteral("sStatus")), QStringLiteral("Critical"));
        QVERIFY(ladder.at(1).toInt(QStringLiteral("nAgeFrom")) > 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tConfig")).toInt(), 1);
        for (const char *key : {"Messages", "Threads", "Customers", "Group", "User", "View",
                                "KBArticle", "Template", "Category"})
            QVERIFY2(db.queryFirst(QStringLiteral(
                                       "SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = ?"),
                                   {QString::fromLatin1(key)}),
                     key);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tUserDetails")).toInt(), 0);
    }

    void administratorHasAHashOnly()
    {
        TestDatabase t;
        schema::addAdministrator(t.db(), QStringLiteral("admin"), QStringLiteral("first pass"));
        const auto row = testsupport::firstRow(
            t.db(), QStringLiteral("SELECT * FROM tUserDetails WHERE sUserLoginName = ?"),
            {QStringLiteral("admin")});
        QCOMPARE(row.toInt(QStringLiteral("nUserId")), 1);
        QVERIFY(row.flag(QStringLiteral("bAdminStatus")));
        QVERIFY(!row.text(QStringLiteral("sUserPassword")).contains(QStringLiteral("first pass")));
        QVERIFY(platform::security::verifyPassword(row.text(QStringLiteral("sUserPassword")),
                                                   QStringLiteral("first pass")));
        QCOMPARE(t.db()
                     .scalar(QStringLiteral("SELECT count(*) FROM tuserconfig WHERE nUserId = 1"))
                     .toInt(),
                 1);
        QCOMPARE(t.db()
                     .scalar(QStringLiteral(
                         "SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = 'User'"))
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
