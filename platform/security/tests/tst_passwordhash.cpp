#include "platform/security/passwordhash.h"

#include <QTest>

using namespace platform::security;

class TestPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    void hashAndVerify()
    {
        const QString pw = QStringLiteral("s3cret päss' OR '1'='1");
        const QString h1 = hashPassword(pw);
        const QString h2 = hashPassword(pw);
        QVERIFY(h1.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!h1.contains(pw));
        QVERIFY(h1 != h2); // salted
        QVERIFY(verifyPassword(h1, pw));
        QVERIFY(!verifyPassword(h1, pw + QLatin1Char(' ')));
        QVERIFY(!verifyPassword(h1, QString()));
        QVERIFY(!verifyPassword(QString(), QString()));
        QVERIFY(!verifyPassword(pw, pw)); // a clear text is not a hash
    }
    void randomValues()
    {
        QCOMPARE(randomPassword(20).size(), 20);
        QVERIFY(randomPassword() != randomPassword());
        QCOMPARE(randomToken(16).size(), 32);
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
