#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/frmarticlecaption.h"
#include "aids/knowledgebase/frmkbmain.h"
#include "aids/knowledgebase/kbarticles.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "kbtesting.h"
#include "platform/db/textsearchindex.h"
#include "platform/style/suitelook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace lorekeep;
using testsupport::TestDatabase;

class TestCkb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void addStoresTheWholeRowAndSaysSo()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        QVERIFY(kb.AddKBArticle(QStringLiteral("Mail setup"), QStringLiteral("7"),
                                QStringLiteral("Open the settings page.")));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("Article Added To Knowledge Base")});
        QCOMPARE(answers.last().icon, int(pickwell::Pendrelinformation));
        const auto row = t.db().queryFirst(QStringLiteral("SELECT * FROM KBArticles"));
        QVERIFY(row);
        QCOMPARE(row->toInt(QStringLiteral("KBID")), 1);
        QCOMPARE(row->text(QStringLiteral("KBTitle")), QStringLiteral("Mail setup"));
        QCOMPARE(row->text(QStringLiteral("KBText")), QStringLiteral("Open the settings page."));
        QCOMPARE(row->text(QStringLiteral("KBSearchText")),
                 QStringLiteral("Mail setup OPEN SETTINGS PAGE"));
        QCOMPARE(row->text(QStringLiteral("CreatedBy")), QStringLiteral("7"));
        QVERIFY(row->dateTime(QStringLiteral("CreatedDate")).isValid());
        QVERIFY(row->dateTime(QStringLiteral("LastUpdateDate")) >=
                row->dateTime(QStringLiteral("CreatedDate")));
        // Ids come from the counter, one after the other.
        QVERIFY(
            kb.AddKBArticle(QStringLiteral("Second"), QStringLiteral("7"), QStringLiteral("x.")));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT MAX(KBID) FROM KBArticles")).toInt(), 2);
    }

    void aFailedAddLeavesNoRowAndNoSuccess()
    {
        TestDatabase t;
        kbtest::failInserts(t);
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        QVERIFY(!kb.AddKBArticle(QStringLiteral("Title"), QStringLiteral("7"),
                                 QStringLiteral("Text.")));
        QCOMPARE(kbtest::articleCount(t), 0);
        QCOMPARE(answers.count(), 1);
        QVERIFY(answers.last().text != QStringLiteral("Article Added To Knowledge Base"));
        QVERIFY2(answers.last().text.contains(QStringLiteral("injected failure")),
                 qPrintable(answers.last().text));
        QCOMPARE(answers.last().icon, int(pickwell::PendrelCritical));
        // The connection is still good for the next try.
        QVERIFY(!t.db().inTransaction());
    }

    void searchMatchesLiterallyInAnyCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inSearchText");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("apostrophe") << "don't" << false << QStringList{"Don't panic"};
        QTest::newRow("percent") << "50%" << false << QStringList{"50% off"};
        QTest::newRow("underscore") << "a_b" << false << QStringList{"a_b rule"};
        QTest::newRow("bracket") << "[x]" << false << QStringList{"[x] marks"};
        QTest::newRow("escape character") << "!" << false << QStringList{"Wow!"};
        QTest::newRow("letter case") << "PANIC" << false << QStringList{"Don't panic"};
        QTest::newRow("word only in the text, title only") << "GASKET" << false << QStringList{};
        QTest::newRow("word only in the text, with key words")
            << "gasket" << true << QStringList{"50% off"};
        QTest::newRow("stop word only in the text") << "WHEN" << true << QStringList{};
        QTest::newRow("blanks are searched as typed") << "   " << false << QStringList{};
    }

    void searchMatchesLiterallyInAnyCase()
    {
        QFETCH(QString, text);
        QFETCH(bool, inSearchText);
        QFETCH(QStringList, titles);
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        kb.AddKBArticle(QStringLiteral("50% off"), QStringLiteral("1"),
                        QStringLiteral("Replace the gasket when it leaks."));
        kb.AddKBArticle(QStringLiteral("5000 off"), QStringLiteral("1"),
                        QStringLiteral("Nothing."));
        kb.AddKBArticle(QStringLiteral("a_b rule"), QStringLiteral("1"), QStringLiteral("x."));
        kb.AddKBArticle(QStringLiteral("aXb rule"), QStringLiteral("1"), QStringLiteral("x."));
        kb.AddKBArticle(QStringLiteral("[x] marks"), QStringLiteral("1"), QStringLiteral("x."));
        kb.AddKBArticle(QStringLiteral("Don't panic"), QStringLiteral("1"), QStringLiteral("x."));
        kb.AddKBArticle(QStringLiteral("Wow!"), QStringLiteral("1"), QStringLiteral("x."));
        QStringList found;
        for (const ArticleTitle &row : KBArticles(t.db()).search(text, inSearchText))
            found << row.title;
        QCOMPARE(found, titles);
    }

    // The trigram index only finds candidates: with it and without it a search
    // gives the same articles, whatever the value holds.
    void indexedSearchGivesThePlainMatch()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        for (const auto &[title, text] : {std::pair{"Gasket 50% off", "Replace the gasket now."},
                                          std::pair{"Ärger am Morgen", "Straße gesperrt heute."},
                                          std::pair{"a_b [x] rule", "Don't mix the GASKETS."},
                                          std::pair{"Printer", "Mailbox full, mail lost."}})
            QVERIFY(kb.AddKBArticle(QString::fromUtf8(title), QStringLiteral("1"),
                                    QString::fromUtf8(text)));
        const QStringList values = {"gasket", "GASKET", "50% o", "ärger", "ÄRGER",        "straße",
                                    "x] r",   "don't",  "a_b",   "ail",   "mailbox full", "zzz"};
        auto run = [&] {
            QList<QStringList> all;
            for (const QString &v : values)
                for (bool inSearchText : {false, true}) {
                    QStringList titles;
                    for (const ArticleTitle &row : KBArticles(t.db()).search(v, inSearchText))
                        titles << row.title;
                    all << titles;
                }
            return all;
        };
        const QList<QStringList> indexed = run();
        // "gasket" in the titles, then in the titles and key words.
        QCOMPARE(indexed.at(0), QStringList{"Gasket 50% off"});
        QCOMPARE(indexed.at(1), (QStringList{"Gasket 50% off", "a_b [x] rule"}));
        platform::db::dropTextSearchIndexes(t.db());
        QCOMPARE(run(), indexed);
    }

    void addToKbRefusesBlankText()
    {
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.AddToKB(QStringLiteral("7"), QStringLiteral("  \t "));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral(
                                      "An Empty String Cannot Be Added To The Knowledge Base")});
        QCOMPARE(answers.last().caption, QStringLiteral("Quorvel Says"));
        QVERIFY(!kb.captionDialog());
    }

    void captionDialogAsksTheTitleThenStores()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        kb.setUserId(QStringLiteral("7"));
        kb.AddToKB(QStringLiteral("7"), QStringLiteral("Restart the spooler service."));
        QPointer<frmArticleCaption> dialog = kb.captionDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("KnowledgeBase"));
        QCOMPARE(dialog->lblcaption()->text(), QStringLiteral("Enter Article Caption"));
        QVERIFY(dialogtesting::saveScreenshot(*dialog, QStringLiteral("kb-caption.png")));

        QTest::keyClicks(dialog->txtCaption(), QStringLiteral("   "));
        QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("The Article Needs A Caption To Be Saved")});
        QVERIFY(dialog->isVisible());
        QCOMPARE(kbtest::articleCount(t), 0);

        dialog->txtCaption()->setText(QStringLiteral(" Printing "));
        QTest::keyClick(dialog->txtCaption(), Qt::Key_Return);
        QTRY_VERIFY(!dialog);
        QCOMPARE(answers.last().text, QStringLiteral("Article Added To Knowledge Base"));
        // The title is kept as typed; the knowledge base opened before the message.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT KBTitle FROM KBArticles")).toString(),
                 QStringLiteral(" Printing "));
        QVERIFY(kb.window() && kb.window()->isVisible());
        kb.window()->close();
    }

    void captionCancelStoresNothing()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        kb.AddToKB(QStringLiteral("7"), QStringLiteral("Some text."));
        QPointer<frmArticleCaption> dialog = kb.captionDialog();
        dialog->txtCaption()->setText(QStringLiteral("Title"));
        QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QCOMPARE(kbtest::articleCount(t), 0);
        QCOMPARE(answers.count(), 0);
    }

    void launchTwiceShowsOneWindow()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        cKB kb;
        kb.conKB(t.shared());
        kb.LaunchKB();
        QPointer<frmKBmain> first = kb.window();
        kb.LaunchKB();
        QCOMPARE(kb.window(), first.data());
        QCOMPARE(answers.count(), 0);
        // Without a connection nothing opens and the user is told.
        QVERIFY(kb.Disconnect());
        first->close();
        QTRY_VERIFY(!first);
        kb.LaunchKB();
        QVERIFY(!kb.window());
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().icon, int(pickwell::PendrelCritical));
    }
};

QTEST_MAIN(TestCkb)
#include "tst_ckb.moc"
