#include "platform/core/comerror.h"
#include "platform/security/passwordscramble.h"

#include <QTest>

using platform::security::looksScrambled;
using platform::security::ScramblePassword;
using platform::security::UnscramblePassword;

namespace {

QString hexOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        digits += QString::number(c.unicode(), 16).toUpper();
    return digits;
}

} // namespace

class TestPasswordScramble : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("length");
        QTest::newRow("short") << "BOB"
                               << "secret" << 48;
        QTest::newRow("empty password") << "BOB"
                                        << "" << 48;
        QTest::newRow("22 characters together") << "ADMINISTRATOR"
                                                << "123456789" << 48;
        QTest::newRow("23 characters together: no filler") << "ADMINISTRATOR"
                                                           << "1234567890" << 48;
        QTest::newRow("longer than 48 digits") << "ADMINISTRATOR"
                                               << "a much longer password" << 2 * (1 + 13 + 22);
        QTest::newRow("a colon inside the password") << "BOB"
                                                     << "a:b:c" << 48;
    }

    void roundTrip()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, length);
        const QString s = ScramblePassword(password, login);
        QCOMPARE(s.size(), length);
        const QString plain = hexOf(QLatin1Char(':') + login + password);
        QVERIFY(s.endsWith(plain));
        // What comes before the plain text is the filler's start.
        QCOMPARE(s.left(s.size() - plain.size()),
                 hexOf(QStringLiteral(QUORVEL_SCRAMBLE_FILLER)).left(s.size() - plain.size()));
        QVERIFY2(s.indexOf(QLatin1String("3A")) == s.size() - hexOf(":" + login + password).size(),
                 "the filler never shows 3A");
        QCOMPARE(UnscramblePassword(login, s), password);
        QVERIFY(looksScrambled(s));
    }

    void outerBlanksAreTrimmed()
    {
        QCOMPARE(ScramblePassword(QStringLiteral(" pw "), QStringLiteral(" BOB ")),
                 ScramblePassword(QStringLiteral("pw"), QStringLiteral("BOB")));
        const QString s =
            QStringLiteral("  ") + ScramblePassword("pw", "BOB") + QStringLiteral(" ");
        QCOMPARE(UnscramblePassword(QStringLiteral(" BOB"), s), QStringLiteral("pw"));
    }

    void theLoginNameBindsIt()
    {
        const QString upper = ScramblePassword(QStringLiteral("secret"), QStringLiteral("BOB"));
        QVERIFY(upper != ScramblePassword(QStringLiteral("secret"), QStringLiteral("bob")));
        // A longer name skips too far, a shorter one leaves the end of the name in front.
        QCOMPARE(UnscramblePassword(QStringLiteral("BOBBY"), upper), QStringLiteral("cret"));
        QCOMPARE(UnscramblePassword(QStringLiteral("BO"), upper), QStringLiteral("Bsecret"));
    }

    void oddTexts_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        // No "3A": decoding starts at the second digit.
        QTest::newRow("no colon code") << "A"
                                       << "7414243"
                                       << "BC";
        QTest::newRow("nothing after the name") << "BOB"
                                                << "3A424F42"
                                                << "";
        QTest::newRow("a last single digit") << "B"
                                             << "3A42414"
                                             << "A\x04";
    }

    void oddTexts()
    {
        QFETCH(QString, login);
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QCOMPARE(UnscramblePassword(login, stored), password);
    }

    void unreadableTextsFail_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a pair that is not hexadecimal") << "BOB"
                                                        << "3A424F42ZZ41";
        QTest::newRow("a blank inside a pair") << "BOB"
                                               << "3A424F42 141";
        QTest::newRow("shorter than the name") << "BOBBY"
                                               << "3A424F";
    }

    void unreadableTextsFail()
    {
        QFETCH(QString, login);
        QFETCH(QString, stored);
        QVERIFY_THROWS_EXCEPTION(platform::ComError, UnscramblePassword(login, stored));
    }

    void whatLooksScrambled_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("scrambled");
        QTest::newRow("scrambled") << ScramblePassword("pw", "BOB") << true;
        QTest::newRow("hash") << "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g" << false;
        QTest::newRow("lower-case digits") << ScramblePassword("pw", "BOB").toLower() << false;
        QTest::newRow("too short") << "3A424F42" << false;
        QTest::newRow("empty") << "" << false;
    }

    void whatLooksScrambled()
    {
        QFETCH(QString, stored);
        QFETCH(bool, scrambled);
        QCOMPARE(looksScrambled(stored), scrambled);
    }
};

QTEST_GUILESS_MAIN(TestPasswordScramble)
#include "tst_passwordscramble.moc"
