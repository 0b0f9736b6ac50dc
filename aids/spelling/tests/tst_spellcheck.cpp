#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/spellsession.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "spelltesting.h"
#include "tests/support/tempregistry.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <sys/stat.h>

using namespace lexaro;
using spelltest::check;

namespace {

void click(pressel::FlatButton *button)
{
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickSuggestion(frmSuggestion *w, int row)
{
    rowlane::ListViewCtrl *list = w->list1();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->viewIndexOfRow(row)).center());
}

} // namespace

class TestSpellCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempRegistry> m_registry;
    std::unique_ptr<QPlainTextEdit> m_editor;
    std::unique_ptr<EditorControl> m_text;

    void setText(const QString &text) { m_editor->setPlainText(text); }
    QString text() const { return m_editor->toPlainText(); }

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init()
    {
        m_registry = std::make_unique<testsupport::TempRegistry>();
        spelltest::useDictionary(spelltest::fixture(QStringLiteral("small")));
        m_editor = std::make_unique<QPlainTextEdit>();
        m_editor->resize(400, 200);
        m_editor->show();
        m_text = std::make_unique<EditorControl>(m_editor.get());
    }
    void cleanup()
    {
        m_text.reset();
        m_editor.reset();
        m_registry.reset();
    }

    void ignoreOnceAndIgnoreAll()
    {
        setText(QStringLiteral("The cta sat on teh mat and the dgo ran home.\nA cta and teh."));
        engine e;
        const QStringList seen = check(e, *m_text,
                                       {[](frmSuggestion *w) { click(w->fbIgnore()); },
                                        [](frmSuggestion *w) { click(w->fbIgnoreAll()); },
                                        [](frmSuggestion *w) { click(w->fbIgnore()); },
                                        [](frmSuggestion *w) { click(w->fbIgnore()); }});
        // The second cta comes again (ignored once); the second teh does not.
        QCOMPARE(seen, (QStringList{"cta", "teh", "dgo", "cta"}));
        QCOMPARE(text(),
                 QStringLiteral("The cta sat on teh mat and the dgo ran home.\nA cta and teh."));
        QVERIFY(!e.ShowSuggestion()->isVisible());
        QVERIFY(!e.session());
    }

    void changeChangeAllAndCancel()
    {
        setText(QStringLiteral("cta teh dgo teh cta teh"));
        engine e;
        const QStringList seen =
            check(e, *m_text,
                  {[](frmSuggestion *w) {
                       // The editor selects the word shown.
                       QCOMPARE(w->FlatTextBox1()->text(), QStringLiteral("cat"));
                       w->FlatTextBox1()->setText(QStringLiteral("act"));
                       click(w->fbChange());
                   },
                   [](frmSuggestion *w) {
                       QVERIFY(w->list1()->ListItems().Count() >= 1);
                       clickSuggestion(w, 0);
                       QCOMPARE(w->Label1()->text(), QStringLiteral("Change \u201cteh\u201d to"));
                       QCOMPARE(w->FlatTextBox1()->text(), QStringLiteral("the"));
                       click(w->fbChangeAll());
                   },
                   [](frmSuggestion *w) { click(w->fbCancel()); }});
        QCOMPARE(seen, (QStringList{"cta", "teh", "dgo"}));
        // Change took the edited box; Change All every later teh; Cancel left the rest.
        QCOMPARE(text(), QStringLiteral("act the dgo the cta the"));
    }

    void selectsTheWordShown()
    {
        setText(QStringLiteral("The dog sat on teh mat."));
        engine e;
        check(
            e, *m_text, {[this](frmSuggestion *w) {
                QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("teh"));
                QCOMPARE(w->windowTitle(), QStringLiteral("Suggestions"));
                // The word stays named once the box proposes its change.
                QCOMPARE(w->Label1()->text(), QStringLiteral("Not in dictionary: \u201cteh\u201d"));
                QTRY_COMPARE(w->FlatTextBox1()->text(), QStringLiteral("the"));
                QVERIFY(
                    dialogtesting::saveScreenshot(*w, QStringLiteral("spelling-suggestions.png")));
                click(w->fbCancel());
            }});
    }

    // A long mail is looked through a slice at a time, a paragraph after
    // another: the word at its end is still found and selected.
    void aLongMailIsLookedThroughInSlices()
    {
        QString mail;
        for (int i = 0; i < 20000; ++i)
            mail += QStringLiteral("The quick brown fox jumps over the lazy dog.\n");
        setText(mail + QStringLiteral("A teh here."));
        engine e;
        const QStringList seen =
            check(e, *m_text, {[](frmSuggestion *w) { click(w->fbIgnore()); }});
        QCOMPARE(seen, QStringList{QStringLiteral("teh")});
        QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("teh"));
    }

    void aCleanTextShowsNoWindow()
    {
        setText(QStringLiteral("The quick brown fox jumps over the lazy dog. Don't, hello: café."));
        engine e;
        QCOMPARE(check(e, *m_text, {}), QStringList{});
        QVERIFY(!e.ShowSuggestion()->isVisible());
    }

    void noSuggestionsKeepsChangeOffUntilTyped()
    {
        setText(QStringLiteral("A xqzv here."));
        engine e;
        check(e, *m_text, {[](frmSuggestion *w) {
                  QCOMPARE(w->list1()->ListItems().Count(), 1);
                  QCOMPARE(w->list1()->ListItems().Item(1).Text(),
                           QStringLiteral("(No Suggestions)"));
                  QCOMPARE(w->FlatTextBox1()->text(), QStringLiteral("xqzv"));
                  QVERIFY(!w->fbChange()->isEnabled());
                  QVERIFY(!w->fbChangeAll()->isEnabled());
                  clickSuggestion(w, 0);
                  QVERIFY(!w->fbChange()->isEnabled());
                  QCOMPARE(w->FlatTextBox1()->text(), QStringLiteral("xqzv"));
                  w->FlatTextBox1()->setText(QStringLiteral("cat"));
                  QVERIFY(w->fbChangeAll()->isEnabled());
                  click(w->fbChange());
              }});
        QCOMPARE(text(), QStringLiteral("A cat here."));
    }

    void addKeepsTheWordAcrossRuns()
    {
        const mode_t umaskBefore = ::umask(022);
        const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
        setText(QStringLiteral("The zorp sat. A zorp."));
        {
            engine e;
            QCOMPARE(check(e, *m_text, {[](frmSuggestion *w) { click(w->fbAdd()); }}),
                     QStringList{QStringLiteral("zorp")});
        }
        QFile words(engine::personalWordsPath());
        QVERIFY(words.open(QIODevice::ReadOnly));
        QCOMPARE(words.readAll(), QByteArray("zorp\n"));
        // The user's alone, whatever the umask, like the rest of his settings folder.
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(words.fileName()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        // A new engine loads the dictionary afresh, with the word.
        engine again;
        QCOMPARE(check(again, *m_text, {}), QStringList{});
    }

    void lettersBeyondAsciiRoundTrip_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::newRow("UTF-8") << "small";
        QTest::newRow("ISO8859-1") << "latin1";
    }

    void lettersBeyondAsciiRoundTrip()
    {
        QFETCH(QString, dictionary);
        const QString base = spelltest::fixture(dictionary);
        SpellDictionary words(base + ".aff", base + ".dic", QDir::temp().filePath("none.txt"));
        QVERIFY(words.check(QStringLiteral("café")));
        QVERIFY(words.check(QStringLiteral("naïve")));
        QVERIFY(!words.check(QStringLiteral("caffé")));
        QVERIFY(words.suggest(QStringLiteral("cafe")).contains(QStringLiteral("café")));
        QVERIFY(!words.check(QStringLiteral("łódź"))); // beyond Latin-1: simply not a word
    }

    void aMissingDictionaryIsSaidOnce()
    {
        spelltest::useDictionary(QStringLiteral("/nonexistent/xx_XX"));
        pickwell::ScriptedAnswers answers;
        setText(QStringLiteral("teh cta"));
        engine e;
        check(e, *m_text, {});
        QCOMPARE(answers.count(), 1);
        QVERIFY2(answers.last().text.contains(QStringLiteral("/nonexistent/xx_XX.aff")),
                 qPrintable(answers.last().text));
        QCOMPARE(answers.last().icon, int(pickwell::PendrelCritical));
        QVERIFY(!e.available());
        e.checkfortypeerrors(m_text.get(), true, true);
        check(e, *m_text, {});
        QCOMPARE(answers.count(), 1);
        QVERIFY(!e.typingChecked());
        QCOMPARE(text(), QStringLiteral("teh cta"));
    }
};

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
