#include "aids/spelling/engine.h"
#include "aids/spelling/typingchecker.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "spelltesting.h"
#include "tests/support/tempregistry.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <random>

using namespace lexaro;

namespace {

QStringList underlinedWords(engine &e, QTextDocument *document)
{
    QStringList words;
    if (!e.typingChecker())
        return words;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (const WordSpan &span : e.typingChecker()->underlined(b))
            words << b.text().mid(span.start, span.length);
    return words;
}

QStringList spans(const QList<WordSpan> &list)
{
    QStringList out;
    for (const WordSpan &s : list)
        out << QStringLiteral("%1+%2").arg(s.start).arg(s.length);
    return out;
}

// The viewport point of a character.
QPoint pointAt(QPlainTextEdit *editor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    return editor->cursorRect(cursor).center() + QPoint(1, 0);
}

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

class TestTypingCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempRegistry> m_registry;

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init()
    {
        m_registry = std::make_unique<testsupport::TempRegistry>();
        spelltest::useDictionary(spelltest::fixture(QStringLiteral("small")));
    }
    void cleanup() { m_registry.reset(); }

    void underlinedOnceCompletedAndClearedByACorrection()
    {
        QPlainTextEdit editor;
        editor.resize(400, 120);
        editor.show();
        EditorControl text(&editor);
        engine e;
        e.checkfortypeerrors(&text, true, true);
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("the teh"));
        QCOMPARE(underlinedWords(e, editor.document()), QStringList{});
        QTest::keyClick(&editor, Qt::Key_Space);
        QCOMPARE(underlinedWords(e, editor.document()), QStringList{QStringLiteral("teh")});
        QTest::keyClicks(&editor, QStringLiteral("cat dgo"));
        // Moving the caret away completes the word as well.
        QTest::keyClick(&editor, Qt::Key_Home);
        QCOMPARE(underlinedWords(e, editor.document()), (QStringList{"teh", "dgo"}));
        QVERIFY(dialogtesting::saveScreenshot(editor, QStringLiteral("spelling-underlined.png")));
        // Correct teh: select it and type the word anew.
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QTest::keyClicks(&editor, QStringLiteral("the"));
        QTest::keyClick(&editor, Qt::Key_Home);
        QCOMPARE(underlinedWords(e, editor.document()), QStringList{QStringLiteral("dgo")});
        // Off takes the underlines away.
        e.checkfortypeerrors(&text, false, false);
        QVERIFY(!e.typingChecked());
        QVERIFY(editor.document()->begin().layout()->formats().isEmpty());
    }

    // Checking only the stretches a change touched underlines what checking
    // the whole paragraph does: edits of every kind anywhere in a long
    // paragraph, typed at the caret, against a fresh check of the same text
    // with the caret at the same place.
    void changedStretchesGiveTheWholeCheck()
    {
        QPlainTextEdit editor;
        editor.resize(400, 200);
        editor.show();
        EditorControl text(&editor);
        engine e;
        e.checkfortypeerrors(&text, true, false);
        QString start;
        for (int i = 0; i < 40; ++i)
            start += QStringLiteral("the teh cat dgo me@tset.org don't dnot www.xx.org ");
        editor.setPlainText(start);
        const QStringList pieces = {"teh", "the", " ", "cat", "dgo", "@", "x", "'", "-", "\n"};
        std::mt19937 random(4);
        for (int i = 0; i < 150; ++i) {
            const int length = editor.document()->characterCount() - 1;
            QTextCursor at(editor.document());
            at.setPosition(int(random() % (length + 1)));
            editor.setTextCursor(at);
            QTextCursor edit = editor.textCursor();
            if (random() % 3 == 0)
                edit.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor,
                                  1 + int(random() % 6));
            edit.insertText(pieces.at(int(random() % pieces.size())));
            if (random() % 4 == 0) // the caret leaves: the word it stood in is done
                editor.moveCursor(QTextCursor::End);

            QPlainTextEdit fresh;
            fresh.setPlainText(editor.toPlainText());
            QTextCursor caret(fresh.document());
            caret.setPosition(editor.textCursor().position());
            fresh.setTextCursor(caret);
            EditorControl freshText(&fresh);
            engine whole;
            whole.checkfortypeerrors(&freshText, true, false);
            QTRY_VERIFY(!whole.typingChecker()->checking());
            QTextBlock b = editor.document()->begin();
            QTextBlock w = fresh.document()->begin();
            for (; b.isValid() && w.isValid(); b = b.next(), w = w.next())
                QCOMPARE(spans(e.typingChecker()->underlined(b)),
                         spans(whole.typingChecker()->underlined(w)));
            QVERIFY(!b.isValid() && !w.isValid());
        }
        QVERIFY(!underlinedWords(e, editor.document()).isEmpty());
    }

    // Switched on over a long mail, the text there is checked a few blocks a
    // turn; a block typed in meanwhile is checked at once, and the end is the
    // same as one check of everything.
    void aLongMailIsCheckedInSteps()
    {
        QPlainTextEdit editor;
        editor.resize(400, 200);
        editor.show();
        QString mail;
        constexpr int lines = 6000;
        for (int i = 0; i < lines; ++i)
            mail += QStringLiteral("the teh cat sat on the mat and the dgo ran home\n");
        editor.setPlainText(mail);
        EditorControl text(&editor);
        engine e;
        e.checkfortypeerrors(&text, true, false);
        TypingChecker *checker = e.typingChecker();
        QVERIFY(checker);
        // A keystroke comes in a later turn than the switch.
        QCoreApplication::processEvents();
        if (checker->checking()) {
            QTextCursor end(editor.document());
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral("a lazzy dog"));
            editor.moveCursor(QTextCursor::Start);
            QCOMPARE(spans(checker->underlined(editor.document()->lastBlock())),
                     QStringList{QStringLiteral("2+5")});
        }
        QTRY_VERIFY_WITH_TIMEOUT(!checker->checking(), 30000);
        const QStringList words = underlinedWords(e, editor.document());
        QCOMPARE(words.count(QStringLiteral("teh")), lines);
        QCOMPARE(words.count(QStringLiteral("dgo")), lines);
        QVERIFY(words.count(QStringLiteral("lazzy")) <= 1);
        QTextBlock first = editor.document()->firstBlock();
        QCOMPARE(first.layout()->formats().size(), 2);
    }

    void suggestionCasesAtTheWord()
    {
        QPlainTextEdit editor;
        editor.resize(500, 120);
        editor.show();
        EditorControl text(&editor);
        engine e;
        e.checkfortypeerrors(&text, true, true);
        editor.setPlainText(QStringLiteral("xqzv lazzy bat here"));
        QCOMPARE(underlinedWords(e, editor.document()), (QStringList{"xqzv", "lazzy", "bat"}));
        TypingChecker *checker = e.typingChecker();
        // No suggestion: nothing offered, the editor's own menu stays.
        QVERIFY(!checker->suggestionMenu(pointAt(&editor, 1)));
        // One suggestion: offered, never put in by itself.
        std::unique_ptr<QMenu> one(checker->suggestionMenu(pointAt(&editor, 6)));
        QVERIFY(one);
        QCOMPARE(menuTexts(one.get()), (QStringList{"  lazzy (not in dictionary) ", "lazy"}));
        QVERIFY(!one->actions().first()->isEnabled());
        QCOMPARE(editor.toPlainText(), QStringLiteral("xqzv lazzy bat here"));
        // Several: at most five; a choice replaces the word.
        std::unique_ptr<QMenu> many(checker->suggestionMenu(pointAt(&editor, 12)));
        QVERIFY(many);
        const QStringList offered = menuTexts(many.get()).mid(1);
        QVERIFY2(offered.size() >= 2 && offered.size() <= TypingChecker::MaxOffered,
                 qPrintable(offered.join(',')));
        QVERIFY(offered.contains(QStringLiteral("cat")));
        for (QAction *action : many->actions())
            if (action->text() == QLatin1String("cat"))
                action->trigger();
        QCOMPARE(editor.toPlainText(), QStringLiteral("xqzv lazzy cat here"));
        QCOMPARE(underlinedWords(e, editor.document()), (QStringList{"xqzv", "lazzy"}));
        // A correct word offers nothing.
        QVERIFY(!checker->suggestionMenu(pointAt(&editor, 17)));

        // Through the editor's own right click: the menu opens at the word.
        QTimer::singleShot(50, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                if (action->text() == QLatin1String("lazy"))
                    action->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pointAt(&editor, 6),
                                editor.viewport()->mapToGlobal(pointAt(&editor, 6)));
        QApplication::sendEvent(editor.viewport(), &event);
        QCOMPARE(editor.toPlainText(), QStringLiteral("xqzv lazy cat here"));

        // Without suggestions the words are only underlined.
        e.checkfortypeerrors(&text, true, false);
        QVERIFY(!e.typingChecker()->suggestionMenu(pointAt(&editor, 1)));
        QCOMPARE(underlinedWords(e, editor.document()), QStringList{QStringLiteral("xqzv")});
    }

    void eachWindowKeepsItsOwnSwitch()
    {
        QPlainTextEdit first;
        QTextEdit second;
        EditorControl firstText(&first);
        EditorControl secondText(&second);
        engine one;
        engine two;
        one.checkfortypeerrors(&firstText, true, true);
        two.checkfortypeerrors(&secondText, true, true);
        two.checkfortypeerrors(&secondText, false, false);
        first.setPlainText(QStringLiteral("teh cat"));
        second.setPlainText(QStringLiteral("teh cat"));
        QCOMPARE(underlinedWords(one, first.document()), QStringList{QStringLiteral("teh")});
        QVERIFY(one.typingChecked());
        QVERIFY(one.suggestionsOffered());
        QVERIFY(!two.typingChecked());
        QVERIFY(!two.suggestionsOffered());
    }

    // The message window's check-as-you-type commands: the state before, the
    // call its tool makes, and what the engine does afterwards.
    void messageWindowCommands_data()
    {
        QTest::addColumn<int>("before"); // 0 off, 1 with suggestions, 2 without
        QTest::addColumn<bool>("checkornot");
        QTest::addColumn<bool>("showpopupmenu");
        QTest::newRow("off, tbriCheck or tbriCheckMenu") << 0 << true << true;
        QTest::newRow("off, tbriCheckNoMenu") << 0 << true << false;
        QTest::newRow("with suggestions, tbriCheck or tbriCheckMenu") << 1 << false << false;
        QTest::newRow("with suggestions, tbriCheckNoMenu") << 1 << true << false;
        QTest::newRow("without suggestions, tbriCheck or tbriCheckMenu") << 2 << true << true;
        QTest::newRow("without suggestions, tbriCheckNoMenu") << 2 << false << false;
    }

    void messageWindowCommands()
    {
        QFETCH(int, before);
        QFETCH(bool, checkornot);
        QFETCH(bool, showpopupmenu);
        QPlainTextEdit editor;
        editor.resize(400, 120);
        editor.show();
        editor.setPlainText(QStringLiteral("teh cat"));
        EditorControl text(&editor);
        engine e;
        e.setSpellchecktext(&text);
        if (before != 0)
            e.checkfortypeerrors(e.spellchecktext(), true, before == 1);
        e.checkfortypeerrors(e.spellchecktext(), checkornot, showpopupmenu);
        QCOMPARE(e.typingChecked(), checkornot);
        QCOMPARE(e.suggestionsOffered(), showpopupmenu);
        QCOMPARE(underlinedWords(e, editor.document()),
                 checkornot ? QStringList{QStringLiteral("teh")} : QStringList{});
        const bool menu =
            e.typingChecker() && e.typingChecker()->suggestionMenu(pointAt(&editor, 1)) != nullptr;
        QCOMPARE(menu, checkornot && showpopupmenu);
    }
};

QTEST_MAIN(TestTypingCheck)
#include "tst_typingcheck.moc"
