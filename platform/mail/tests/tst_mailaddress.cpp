#include "platform/mail/mailaddress.h"

#include <QTest>

using namespace platform::mail;

class TestMailAddress : public QObject
{
    Q_OBJECT
private slots:
    void address_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::newRow("bare") << "bob@x.com"
                              << "bob@x.com";
        QTest::newRow("bare with blanks") << "  bob@x.com "
                                          << "bob@x.com";
        QTest::newRow("display name") << "Bob <Bob@x.com>"
                                      << "Bob@x.com";
        QTest::newRow("blanks inside brackets") << "Bob < bob@x.com >"
                                                << "bob@x.com";
        QTest::newRow("brackets only") << "<bob@x.com>"
                                       << "bob@x.com";
        QTest::newRow("empty brackets") << "<>"
                                        << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("'>' before '<'") << "Bob > Smith <bob@x.com>"
                                        << "bob@x.com";
        QTest::newRow("'>' only") << "Bob > bob@x.com"
                                  << "Bob > bob@x.com";
        QTest::newRow("unclosed '<'") << "Bob <bob@x.com"
                                      << "Bob <bob@x.com";
        QTest::newRow("brackets in quoted name") << "\"Sales <team>\" <bob@x.com>"
                                                 << "bob@x.com";
        QTest::newRow("brackets in plain name") << "Sales <team> <bob@x.com>"
                                                << "bob@x.com";
        QTest::newRow("escaped quote in name") << "\"Bob \\\" <x>\" <bob@x.com>"
                                               << "bob@x.com";
        QTest::newRow("stray quote") << "Bob\" <bob@x.com>"
                                     << "bob@x.com";
        QTest::newRow("comment after") << "Bob <bob@x.com> (work)"
                                       << "bob@x.com";
    }
    void address()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QCOMPARE(addressOf(text), address);
    }

    void entries_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("one") << "bob@x.com" << QStringList{"bob@x.com"};
        QTest::newRow("semicolons")
            << "a@x.com; Bob <b@y.com>;" << QStringList{"a@x.com", "Bob <b@y.com>"};
        QTest::newRow("commas") << "a@x.com, b@y.com" << QStringList{"a@x.com", "b@y.com"};
        QTest::newRow("comma in plain name") << "Smith, Bob <bob@x.com>; c@y.com"
                                             << QStringList{"Smith, Bob <bob@x.com>", "c@y.com"};
        QTest::newRow("separators in quotes")
            << "\"Smith; Bob\" <bob@x.com>,c@y.com"
            << QStringList{"\"Smith; Bob\" <bob@x.com>", "c@y.com"};
        QTest::newRow("separator in brackets")
            << "Bob <b;ob@x.com>" << QStringList{"Bob <b;ob@x.com>"};
        QTest::newRow("unclosed bracket")
            << "Bob <bob@x.com; c@y.com" << QStringList{"Bob <bob@x.com", "c@y.com"};
        QTest::newRow("blank") << " ; " << QStringList{};
    }
    void entries()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QCOMPARE(entriesOf(list), entries);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("display name, other case") << "bob@x.com"
                                                  << "Bob <Bob@X.com>" << true;
        QTest::newRow("longer address") << "bob@x.com"
                                        << "jimbob@x.com.au" << false;
        QTest::newRow("part of an address") << "bob@x.com"
                                            << "bob@x.com.au" << false;
        QTest::newRow("both names") << "Robert <bob@x.com>"
                                    << "\"B.\" <BOB@x.com>" << true;
        QTest::newRow("empty brackets") << "<>"
                                        << "<>" << false;
        QTest::newRow("empty and blank") << "<>"
                                         << "" << false;
        QTest::newRow("pattern characters") << "b_b%@x.com"
                                            << "bob@x.com" << false;
        QTest::newRow("pattern characters, same") << "o'b_b%@x.com"
                                                  << "O'B_B%@X.COM" << true;
        QTest::newRow("non-ASCII case") << "JÖRG@x.de"
                                        << "jörg@x.de" << true;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameAddress(a, b), same);
        QCOMPARE(sameAddress(b, a), same);
    }

    void listHasAddress()
    {
        const QString list = QStringLiteral("a@x.com;Bob <BOB@y.com>");
        QVERIFY(listHasAddressKey(list, addressKey(QStringLiteral("bob@y.com"))));
        QVERIFY(listHasAddressKey(list, addressKey(QStringLiteral("A@X.com"))));
        QVERIFY(!listHasAddressKey(list, addressKey(QStringLiteral("ob@y.com"))));
        QVERIFY(!listHasAddressKey(QStringLiteral("<>"), QString()));
    }
};

QTEST_GUILESS_MAIN(TestMailAddress)
#include "tst_mailaddress.moc"
