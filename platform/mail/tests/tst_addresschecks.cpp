#include "platform/mail/addresschecks.h"

#include <QTest>

using namespace platform::mail;

class TestAddressChecks : public QObject
{
    Q_OBJECT
private slots:
    void mailAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("short") << "a@b.io" << true;
        QTest::newRow("plus and dots") << "first.last+tag@mail.example.com" << true;
        QTest::newRow("outer blanks") << "  help@ours.example " << true;
        QTest::newRow("leading comma") << ",a@b.io" << false;
        QTest::newRow("no dot after at") << "a@bio" << false;
        QTest::newRow("begins with at") << "@b.io" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two dots in domain") << "a@b..io" << false;
        QTest::newRow("dot at local end") << "a.@b.io" << false;
        QTest::newRow("blank inside") << "a b@c.io" << false;
        QTest::newRow("two ats") << "a@b@c.io" << false;
        QTest::newRow("hyphen at label end") << "a@b-.io" << false;
        QTest::newRow("local too long") << QString(65, QLatin1Char('a')) + "@b.io" << false;
    }
    void mailAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(isMailAddress(text), passes);
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("four numbers") << "192.168.0.10" << true;
        QTest::newRow("outer blanks") << " 10.0.0.1 " << true;
        QTest::newRow("host name") << "pop.mail.example" << true;
        QTest::newRow("one label") << "localhost" << true;
        QTest::newRow("with port") << "127.0.0.1:1100" << true;
        QTest::newRow("with scheme") << "pop3s://pop.example.com" << true;
        QTest::newRow("scheme and port") << "pop3://pop.example.com:1995/" << true;
        QTest::newRow("ipv6") << "::1" << true;
        QTest::newRow("ipv6 with port") << "[2001:db8::5]:110" << true;
        QTest::newRow("three numbers") << "10.0.1" << false;
        QTest::newRow("five numbers") << "10.0.0.1.5" << false;
        QTest::newRow("above 255") << "10.0.0.256" << false;
        QTest::newRow("two dots in a row") << "10..0.1" << false;
        QTest::newRow("blank inside") << "10. 0.0.1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("underscore") << "pop_server.example" << false;
        QTest::newRow("other scheme") << "smtp://mail.example" << false;
        QTest::newRow("port zero") << "mail.example:0" << false;
        QTest::newRow("port too big") << "mail.example:65536" << false;
        QTest::newRow("path") << "pop3://mail.example/x" << false;
    }
    void serverAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(isServerAddress(text, QStringLiteral("pop3")), passes);
    }
};

QTEST_APPLESS_MAIN(TestAddressChecks)
#include "tst_addresschecks.moc"
