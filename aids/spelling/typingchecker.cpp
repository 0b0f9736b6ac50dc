#include "aids/spelling/typingchecker.h"

#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/textcontrol.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lexaro {

namespace {

// Blocks keep the spans of their underlined words for the context menu and tests.
class MisspeltWords : public QTextBlockUserData
{
public:
    QList<WordSpan> spans;
};

} // namespace

TypingChecker::TypingChecker(std::shared_ptr<SpellDictionary> dictionary, QWidget *editor)
    : QSyntaxHighlighter(static_cast<QObject *>(nullptr)), m_dictionary(std::move(dictionary)),
      m_editor(editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        connect(plain, &QPlainTextEdit::cursorPositionChanged, this, &TypingChecker::caretMoved);
    else if (auto *rich = qobject_cast<QTextEdit *>(editor))
        connect(rich, &QTextEdit::cursorPositionChanged, this, &TypingChecker::caretMoved);
    if (QWidget *view = editor::viewport(editor))
        view->installEventFilter(this);
    setDocument(editor::document(editor));
    // Now, not on the next turn of the event loop, so the text shows checked at once.
    rehighlight();
}

TypingChecker::~TypingChecker()
{
    // Takes the underlines off again.
    setDocument(nullptr);
}

void TypingChecker::highlightBlock(const QString &text)
{
    auto *found = new MisspeltWords;
    const QTextBlock block = currentBlock();
    const qsizetype caret =
        m_editor ? editor::textCursor(m_editor).position() - block.position() : -1;
    if (m_typingBlock == block)
        m_typingBlock = QTextBlock();
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    for (const WordSpan &span : WordScanner::words(text)) {
        // The word being typed is checked once the caret leaves it.
        if (span.start < caret && caret <= span.end()) {
            m_typingBlock = block;
            m_typingWord = span;
            continue;
        }
        if (m_dictionary->check(text.mid(span.start, span.length)))
            continue;
        setFormat(int(span.start), int(span.length), wrong);
        found->spans.append(span);
    }
    setCurrentBlockUserData(found);
}

void TypingChecker::caretMoved()
{
    if (!m_typingBlock.isValid() || !m_editor)
        return;
    const QTextCursor caret = editor::textCursor(m_editor);
    const qsizetype at = caret.position() - m_typingBlock.position();
    if (caret.block() == m_typingBlock && m_typingWord.start < at && at <= m_typingWord.end())
        return;
    const QTextBlock block = m_typingBlock;
    m_typingBlock = QTextBlock();
    rehighlightBlock(block);
}

QList<WordSpan> TypingChecker::underlined(const QTextBlock &block) const
{
    const auto *data = dynamic_cast<const MisspeltWords *>(block.userData());
    return data ? data->spans : QList<WordSpan>();
}

QMenu *TypingChecker::suggestionMenu(const QPoint &viewportPos)
{
    if (!m_offer || !m_editor)
        return nullptr;
    const QTextCursor at = editor::cursorForPosition(m_editor, viewportPos);
    const QTextBlock block = at.block();
    const qsizetype inBlock = at.position() - block.position();
    for (const WordSpan &span : underlined(block)) {
        if (inBlock < span.start || inBlock > span.end())
            continue;
        const QString word = block.text().mid(span.start, span.length);
        const QStringList suggestions = m_dictionary->suggest(word).mid(0, MaxOffered);
        if (suggestions.isEmpty())
            return nullptr;
        auto *menu = new QMenu(m_editor);
        QAction *header =
            menu->addAction(QStringLiteral("  ") + word + QStringLiteral(" (not in dictionary) "));
        header->setEnabled(false);
        menu->addSeparator();
        const int start = block.position() + int(span.start);
        const int end = start + int(span.length);
        for (const QString &suggestion : suggestions) {
            QAction *choice = menu->addAction(suggestion);
            connect(choice, &QAction::triggered, this, [this, start, end, word, suggestion] {
                QTextDocument *document = editor::document(m_editor);
                if (!document)
                    return;
                QTextCursor cursor(document);
                cursor.setPosition(start);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                // Only when the word still stands there.
                if (cursor.selectedText() == word)
                    cursor.insertText(suggestion);
            });
        }
        return menu;
    }
    return nullptr;
}

bool TypingChecker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && m_editor && watched == editor::viewport(m_editor)) {
        auto *context = static_cast<QContextMenuEvent *>(event);
        if (QMenu *menu = suggestionMenu(context->pos())) {
            menu->exec(context->globalPos());
            menu->deleteLater();
            return true;
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace lexaro
