#include "dialogs/messageboxlayout.h"
#include "dialogs/messageboxrequest.h"

#include <QTest>

using namespace pickwell;

class TestMessageBoxLayout : public QObject
{
    Q_OBJECT
private slots:
    void textMeasure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("measure");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("five") << "Hello" << 5;
        QTest::newRow("two lines of eight") << "abcdefgh\r\nijklmnop" << 78;
        QTest::newRow("long first line") << QString(200, 'x') + "\r\nab" << 72;
        QTest::newRow("ends in CR LF") << "abc\r\n" << 70;
        QTest::newRow("ends in lone CR") << "abc\r" << 70;
        QTest::newRow("lone CR eats the next character") << "ab\rcdef" << 73;
        QTest::newRow("three breaks") << "a\r\nb\r\nc\r\nd" << 211;
        QTest::newRow("line feed alone is no break") << "ab\ncd" << 5;
    }
    void textMeasure()
    {
        QFETCH(QString, text);
        QTEST(MessageBoxLayout::textMeasure(text), "measure");
    }

    void buttonSets_data()
    {
        QTest::addColumn<int>("btn");
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("0") << 0 << 5 << QStringList{"&OK"};
        QTest::newRow("9") << 9 << 5 << QStringList{"&OK"};
        QTest::newRow("-1") << -1 << 5 << QStringList{"&OK"};
        QTest::newRow("OK Cancel") << 1 << 1 << QStringList{"&OK", "&Cancel"};
        QTest::newRow("Yes No") << 2 << 2 << QStringList{"&Yes", "&No"};
        QTest::newRow("Yes No Cancel") << 3 << 3 << QStringList{"&Yes", "&No", "&Cancel"};
        QTest::newRow("Abort Retry Ignore") << 4 << 4 << QStringList{"&Abort", "&Retry", "&Ignore"};
    }
    void buttonSets()
    {
        QFETCH(int, btn);
        QFETCH(int, set);
        QCOMPARE(MessageBoxLayout::buttonSet(btn), set);
        QTEST(MessageBoxLayout::captions(set), "captions");
    }

    void answers_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<long>("answer");
        QTest::newRow("OK") << "&OK" << long(AnswerOk);
        QTest::newRow("Cancel") << "&Cancel" << long(AnswerCancel);
        QTest::newRow("Abort") << "&Abort" << long(AnswerAbort);
        QTest::newRow("Retry") << "&Retry" << long(AnswerRetry);
        QTest::newRow("Ignore") << "&Ignore" << long(AnswerIgnore);
        QTest::newRow("Yes") << "&Yes" << long(AnswerYes);
        QTest::newRow("No") << "&No" << long(AnswerNo);
        QTest::newRow("other capitals") << "&yES" << long(AnswerYes);
        QTest::newRow("no such caption") << "&Maybe" << long(AnswerCancel);
    }
    void answers()
    {
        QFETCH(QString, caption);
        QTEST(MessageBoxLayout::answerFor(caption), "answer");
    }

    // Sizes and places in twips, for the designed window of 6465 x 1890.
    void layout_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("set");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("top");
        QTest::newRow("short text, OK")
            << 5 << 5 << QSize(2265, 1690) << 615 << QList<int>{582} << 880;
        QTest::newRow("25 characters, Yes No")
            << 25 << 2 << QSize(3365, 1690) << 615 << QList<int>{432, 1832} << 880;
        QTest::newRow("25 characters, Yes No Cancel")
            << 25 << 3 << QSize(4200, 1690) << 615 << QList<int>{150, 1550, 2950} << 880;
        QTest::newRow("25 characters, Abort Retry Ignore")
            << 25 << 4 << QSize(4200, 1690) << 615 << QList<int>{150, 1550, 2950} << 880;
        QTest::newRow("70 characters")
            << 70 << 5 << QSize(6415, 1890) << 615 << QList<int>{2657} << 1080;
        QTest::newRow("69 characters")
            << 69 << 5 << QSize(6415, 1690) << 615 << QList<int>{2657} << 880;
        QTest::newRow("two lines of eight, OK Cancel")
            << 78 << 1 << QSize(6465, 1890) << 615 << QList<int>{1982, 3382} << 1080;
        QTest::newRow("210 does not grow")
            << 210 << 5 << QSize(6465, 1890) << 615 << QList<int>{2682} << 1080;
        QTest::newRow("211 grows once")
            << 211 << 5 << QSize(6465, 2090) << 815 << QList<int>{2682} << 1280;
        QTest::newRow("280 grows twice")
            << 280 << 5 << QSize(6465, 2290) << 1015 << QList<int>{2682} << 1480;
        QTest::newRow("400 characters")
            << 400 << 5 << QSize(6465, 2490) << 1215 << QList<int>{2682} << 1680;
        QTest::newRow("10 characters")
            << 10 << 5 << QSize(2265, 1690) << 615 << QList<int>{582} << 880;
        QTest::newRow("11 characters")
            << 11 << 5 << QSize(2665, 1690) << 615 << QList<int>{782} << 880;
        QTest::newRow("61 characters, Yes No")
            << 61 << 2 << QSize(6415, 1690) << 615 << QList<int>{1957, 3357} << 880;
        QTest::newRow("empty text, Yes No")
            << 0 << 2 << QSize(2700, 1690) << 615 << QList<int>{100, 1500} << 880;
    }
    void layout()
    {
        QFETCH(int, measure);
        QFETCH(int, set);
        QFETCH(QList<int>, lefts);
        QFETCH(int, top);
        const MessageBoxLayout l = MessageBoxLayout::compute(measure, set);
        QTEST(l.outer(), "outer");
        QTEST(l.label().height(), "labelHeight");
        QCOMPARE(l.label().topLeft(), QPoint(870, 225));
        QCOMPARE(l.label().width(), l.outer().width() - 90 - 870 - 270);
        QCOMPARE(l.buttons().size(), lefts.size());
        for (qsizetype i = 0; i < lefts.size(); ++i) {
            QCOMPARE(l.buttons().at(i).left(), lefts.at(i));
            QCOMPARE(l.buttons().at(i).top(), top);
            QCOMPARE(l.buttons().at(i).size(), QSize(1095, 345));
        }
        QCOMPARE(l.client(), l.outer() - QSize(90, 375));
    }

    // A wrapped text taller than the label grows the window in steps of 200.
    void wrappedHeightGrows_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("labelHeight");
        QTest::newRow("fits") << 150 << 615 << 1890 << 615;
        QTest::newRow("one twip more") << 150 << 616 << 2090 << 815;
        QTest::newRow("two steps") << 150 << 1000 << 2290 << 1015;
        QTest::newRow("within the measure's growth") << 400 << 1200 << 2490 << 1215;
        QTest::newRow("beyond the measure's growth") << 400 << 1300 << 2690 << 1415;
    }
    void wrappedHeightGrows()
    {
        QFETCH(int, measure);
        QFETCH(int, textHeight);
        const MessageBoxLayout l = MessageBoxLayout::compute(measure, 5, 0, textHeight);
        QTEST(l.outer().height(), "outerHeight");
        QTEST(l.label().height(), "labelHeight");
        QCOMPARE(l.buttons().at(0).top(), l.label().bottom() + 1 + 240);
    }

    // A one-line text wider in our font than the table's width allows widens
    // the window to fit it; a longer text wraps in the designed width.
    void oneLineWidthWidens_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<QList<int>>("lefts");
        QTest::newRow("fits") << 10 << 5 << 1035 << 2265 << QList<int>{582};
        QTest::newRow("one twip too wide") << 10 << 5 << 1036 << 2266 << QList<int>{583};
        QTest::newRow("wide, Yes No Cancel")
            << 25 << 3 << 3000 << 4230 << QList<int>{165, 1565, 2965};
        QTest::newRow("at 70 still one line") << 70 << 5 << 6000 << 7230 << QList<int>{3065};
        QTest::newRow("71 wraps") << 71 << 5 << 6000 << 6465 << QList<int>{2682};
    }
    void oneLineWidthWidens()
    {
        QFETCH(int, measure);
        QFETCH(int, set);
        QFETCH(int, lineWidth);
        QFETCH(QList<int>, lefts);
        const MessageBoxLayout l = MessageBoxLayout::compute(measure, set, lineWidth);
        QTEST(l.outer().width(), "outerWidth");
        QCOMPARE(l.label().width(), l.outer().width() - 90 - 870 - 270);
        if (measure <= 70)
            QCOMPARE(l.label().width(), lineWidth);
        for (qsizetype i = 0; i < lefts.size(); ++i)
            QCOMPARE(l.buttons().at(i).left(), lefts.at(i));
    }
};

QTEST_GUILESS_MAIN(TestMessageBoxLayout)
#include "tst_messageboxlayout.moc"
