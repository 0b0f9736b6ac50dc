#include "aids/spelling/typingchecker.h"

#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/textcontrol.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace lexaro {

namespace {

// Blocks keep the spans of their underlined words for the context menu and
// tests, with the text and dictionary they were found with: a change checks
// again only the blank-separated stretches it touched.
class MisspeltWords : public QTextBlockUserData
{
public:
    QList<WordSpan> spans;
    QString text;
    int generation = -1;
};

bool isBlank(QChar c)
{
    return c.isSpace();
}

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
    const QTextBlock block = currentBlock();
    const qsizetype caret =
        m_editor ? editor::textCursor(m_editor).position() - block.position() : -1;
    // The word left unchecked last time, for the caret stood in it.
    std::optional<WordSpan> typedBefore;
    if (m_typingBlock == block) {
        typedBefore = m_typingWord;
        m_typingBlock = QTextBlock();
    }
    auto *found = new MisspeltWords;
    found->text = text;
    found->generation = m_dictionary->generation();

    // What is checked again: the whole block, or where it changed, the word
    // left unchecked and the caret's word, widened to whole stretches between
    // blanks (a mail address is one). The spans outside stay as they were.
    qsizetype from = 0;
    qsizetype to = text.size();
    QList<WordSpan> before;
    QList<WordSpan> after;
    const auto *last = dynamic_cast<const MisspeltWords *>(currentBlockUserData());
    if (last && last->generation == found->generation) {
        const QString &old = last->text;
        const qsizetype common = qMin(old.size(), text.size());
        qsizetype prefix = 0;
        while (prefix < common && old.at(prefix) == text.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
            ++suffix;
        const qsizetype delta = text.size() - old.size();
        from = prefix;
        to = text.size() - suffix;
        auto include = [&](qsizetype oldAt) {
            const qsizetype at = oldAt <= prefix                ? oldAt
                                 : oldAt >= old.size() - suffix ? oldAt + delta
                                                                : prefix;
            from = qMin(from, at);
            to = qMax(to, at);
        };
        if (typedBefore) {
            include(typedBefore->start);
            include(typedBefore->end());
        }
        if (caret >= 0 && caret <= text.size()) {
            from = qMin(from, caret);
            to = qMax(to, caret);
        }
        while (from > 0 && !isBlank(text.at(from - 1)))
            --from;
        while (to < text.size() && !isBlank(text.at(to)))
            ++to;
        for (const WordSpan &span : last->spans) {
            if (span.end() <= from)
                before.append(span);
            else if (span.start >= to - delta)
                after.append({span.start + delta, span.length});
        }
    }

    found->spans = before;
    for (const WordSpan &span : WordScanner::words(QStringView(text).left(to), from)) {
        // The word being typed is checked once the caret leaves it.
        if (span.start < caret && caret <= span.end()) {
            m_typingBlock = block;
            m_typingWord = span;
            continue;
        }
        if (!m_dictionary->check(text.mid(span.start, span.length)))
            found->spans.append(span);
    }
    found->spans.append(after);

    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    for (const WordSpan &span : found->spans)
        setFormat(int(span.start), int(span.length), wrong);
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
    // The block's check takes the word as the one to check now.
    rehighlightBlock(QTextBlock(m_typingBlock));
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
