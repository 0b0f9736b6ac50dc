#include "aids/spelling/wordscanner.h"

#include <QTest>

using lexaro::WordScanner;

class TestWordScanner : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("punctuation") << "Hello, world!" << QStringList{"Hello", "world"};
        QTest::newRow("inner apostrophes")
            << "don't o’clock rock'n'roll" << QStringList{"don't", "o’clock", "rock'n'roll"};
        QTest::newRow("outer apostrophes")
            << "'quoted' dogs' bones" << QStringList{"quoted", "dogs", "bones"};
        QTest::newRow("numbers") << "2nd place, mp3 and 42." << QStringList{"place", "and"};
        QTest::newRow("mail address") << "mail a.b@example.com now" << QStringList{"mail", "now"};
        QTest::newRow("web addresses")
            << "see www.example.com/x or (https://x.org/a-b)." << QStringList{"see", "or"};
        QTest::newRow("hyphens split") << "well-known" << QStringList{"well", "known"};
        QTest::newRow("letters beyond ASCII")
            << "naïve café Ärger" << QStringList{"naïve", "café", "Ärger"};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList found;
        for (const lexaro::WordSpan &span : WordScanner::words(text))
            found << text.mid(span.start, span.length);
        QCOMPARE(found, words);
    }

    void wordAt()
    {
        const QString text = QStringLiteral("see teh cat");
        QCOMPARE(WordScanner::wordAt(text, 5), (lexaro::WordSpan{4, 3}));
        QCOMPARE(WordScanner::wordAt(text, 7), (lexaro::WordSpan{4, 3}));
        QCOMPARE(WordScanner::wordAt(text, 10), (lexaro::WordSpan{8, 3}));
        QCOMPARE(WordScanner::words(text, 7), (QList<lexaro::WordSpan>{{8, 3}}));
    }
};

QTEST_APPLESS_MAIN(TestWordScanner)
#include "tst_wordscanner.moc"
