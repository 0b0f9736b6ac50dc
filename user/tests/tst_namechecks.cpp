#include "user/namechecks.h"
#include "user/users.h"
#include "userfixture.h"

class TestNameChecks : public QObject
{
    Q_OBJECT

private slots:
    void chkSplChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "BOB" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("apostrophe inside") << "O'NEIL" << true;
        QTest::newRow("colon at the end") << "ADMIN:" << true;
        QTest::newRow("colon first, blanks around") << "  :X  " << true;
        QTest::newRow("double quote") << "A\"B" << false;
    }

    void chkSplChar()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QCOMPARE(user::Users::chkSplChar(text), refused);
    }

    void reservedNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("a constant") << "TODAY" << true;
        QTest::newRow("a constant with blanks") << "  TODAY " << true;
        QTest::newRow("lower case") << "today" << true;
        QTest::newRow("mixed case") << "ToDay" << true;
        QTest::newRow("part of a constant") << "TOD" << false;
        QTest::newRow("special character") << "A'B" << true;
        QTest::newRow("quote trick") << "x' OR '1'='1" << true;
        QTest::newRow("like pattern") << "%" << false;
    }

    void reservedNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, reserved);
        usertest::Fixture f;
        // The delivered vocabulary already holds TODAY.
        f.db().execute(QStringLiteral(
            "INSERT INTO tConstants (nConstantID, sConstant) SELECT 100, 'TODAY' "
            "WHERE NOT EXISTS (SELECT 1 FROM tConstants WHERE sConstant = 'TODAY')"));
        QCOMPARE(user::isReservedName(f.db(), text), reserved);
    }
};

QTEST_GUILESS_MAIN(TestNameChecks)
#include "tst_namechecks.moc"
