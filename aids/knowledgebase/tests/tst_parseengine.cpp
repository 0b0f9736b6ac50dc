#include "aids/knowledgebase/parseengine.h"

#include <QTest>
#include <random>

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

    // Long generated texts, where the key string's index grows and is rebuilt
    // many times, give what the plain rule gives: scan the key string built so
    // far for each word. (A lone word followed by a blank keeps no key exactly
    // when the stop lists or the number rule drop it.)
    void keyStringOfLongTextsIsThePlainRule()
    {
        const QStringList syllables = {"ka",  "re",  "mon", "ti",  "sel", "ß",  "ö",
                                       "dor", "pli", "quo", "ste", "ar",  "en", "lu",
                                       "bis", "ça",  "x",   "0",   "7"};
        const QStringList separators = {" ", " ", " ", ", ", ". ", "-", "\n", "@", "'"};
        for (unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed);
            QString text;
            for (int w = 0; w < 20000; ++w) {
                for (int s = 1 + int(random() % 5); s > 0; --s)
                    text += syllables.at(int(random() % syllables.size()));
                text += separators.at(int(random() % separators.size()));
            }
            QString upper = text;
            for (QChar &c : upper)
                c = c.toUpper();
            QString plain;
            qsizetype start = 0;
            for (qsizetype i = 0; i < upper.size(); ++i) {
                if (!ParseEngine::isSeparator(upper.at(i)))
                    continue;
                const QString word = upper.mid(start, i - start);
                start = i + 1;
                if (!word.isEmpty() && !ParseEngine::GetKeyString(word + " ").isEmpty() &&
                    !plain.contains(word))
                    plain += " " + word;
            }
            QCOMPARE(ParseEngine::GetKeyString(text), plain);
        }
    }
};

QTEST_APPLESS_MAIN(TestParseEngine)
#include "tst_parseengine.moc"
