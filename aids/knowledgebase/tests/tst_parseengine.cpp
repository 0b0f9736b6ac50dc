#include "aids/knowledgebase/parseengine.h"

#include <QTest>

using lorekeep::ParseEngine;

class TestParseEngine : public QObject
{
    Q_OBJECT

private slots:
    void keyString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("stop words and a full stop")
            << "Open the settings page and reset the password."
            << " OPEN SETTINGS PAGE RESET PASSWORD";
        QTest::newRow("final word lost") << "Reset password"
                                         << " RESET";
        QTest::newRow("numbers and stop words") << "Call 555 1234 for help."
                                                << " HELP";
        QTest::newRow("repeats and substrings of taken words")
            << "Mailbox full. Mailbox cleanup: delete old mail."
            << " MAILBOX FULL CLEANUP DELETE OLD";
        QTest::newRow("substrings of the stop list") << "Don't forget the mail server, he said."
                                                     << " FORGET MAIL SERVER SAID";
        QTest::newRow("zero-valued words stay") << "Printer offline after update 3 (error 0x5)."
                                                << " PRINTER OFFLINE UPDATE ERROR 0X5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("separators only") << " \t\r\n!\"#$%&'()*+,-./:;<=>?@[\\]{|}"
                                         << "";
        QTest::newRow("stop words only") << "the and is was he she it. "
                                         << "";
        QTest::newRow("mail address and web address") << "Send email to user@example.com now."
                                                      << " SEND EMAIL USER EXAMPLE";
        QTest::newRow("number rule") << "0K 007 2ND 0E5 00 x9 1e0 ."
                                     << " 0K 0E5 00 X9";
        QTest::newRow("non-ASCII words keep their length") << "Straße größer Ärger çava ß."
                                                           << " STRAßE GRÖßER ÄRGER ÇAVA";
        QTest::newRow("non-ASCII substring of a taken word") << "Überweisung weisung ÜBER."
                                                             << " ÜBERWEISUNG";
        QTest::newRow("long words")
            << QString(QStringLiteral("x").repeated(60) + " " + QStringLiteral("x").repeated(50) +
                       " " + QStringLiteral("y").repeated(45) + " xxx yy ")
            << QString(" " + QStringLiteral("X").repeated(60) + " " +
                       QStringLiteral("Y").repeated(45));
    }

    void keyString()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(ParseEngine::GetKeyString(text), key);
    }
};

QTEST_APPLESS_MAIN(TestParseEngine)
#include "tst_parseengine.moc"
