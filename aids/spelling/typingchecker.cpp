#include "aids/spelling/typingchecker.h"

#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/textcontrol.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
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

// A stretch of a block's text, [from, to).
struct Stretch
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// Widened to whole stretches between blanks (a mail address is one).
Stretch widened(QStringView text, Stretch s)
{
    s.from = qBound<qsizetype>(0, s.from, text.size());
    s.to = qBound<qsizetype>(s.from, s.to, text.size());
    while (s.from > 0 && !isBlank(text.at(s.from - 1)))
        --s.from;
    while (s.to < text.size() && !isBlank(text.at(s.to)))
        ++s.to;
    return s;
}

QList<Stretch> merged(QList<Stretch> stretches)
{
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch &a, const Stretch &b) { return a.from < b.from; });
    QList<Stretch> out;
    for (const Stretch &s : stretches) {
        if (!out.isEmpty() && s.from <= out.last().to)
            out.last().to = qMax(out.last().to, s.to);
        else
            out.append(s);
    }
    return out;
}

// How long one turn of the event loop may check blocks when checking is
// switched on.
constexpr qint64 SliceNs = 4'000'000;
constexpr int WordsBetweenLooks = 64;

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
    QTextDocument *text = editor::document(editor);
    // Before the highlighter's own connection, so a block's check knows it was typed in.
    if (text)
        connect(text, &QTextDocument::contentsChange, this, [this](int at, int, int added) {
            m_edited = {at, at + added};
        });
    m_step.setSingleShot(true);
    m_step.setInterval(0);
    connect(&m_step, &QTimer::timeout, this, &TypingChecker::step);
    setDocument(text);
    // The text is checked a few blocks a turn, so a long mail keeps its window
    // moving; the first turn runs now, so a short one shows checked at once.
    if (text) {
        m_pass = true;
        m_next = text->firstBlock();
        step();
    }
}

TypingChecker::~TypingChecker()
{
    m_step.stop();
    // Takes the underlines off again.
    setDocument(nullptr);
}

bool TypingChecker::checking() const
{
    return m_pass;
}

void TypingChecker::step()
{
    QTextDocument *text = document();
    if (!text || !m_pass) {
        m_pass = false;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (m_next.isValid()) {
        QTextBlock block = m_next;
        const int generation = m_dictionary->generation();
        const auto *data = dynamic_cast<const MisspeltWords *>(block.userData());
        const QString blockText = block.text();
        if (!data || data->generation != generation || data->text != blockText) {
            if (m_partialBlock != block || m_partialText != blockText ||
                m_partialGeneration != generation) {
                m_partialBlock = block;
                m_partialText = blockText;
                m_partialGeneration = generation;
                m_partialSpans.clear();
                m_partialAt = 0;
            }
            for (;;) {
                const QList<WordSpan> batch =
                    WordScanner::words(m_partialText, m_partialAt, WordsBetweenLooks);
                if (batch.isEmpty())
                    break;
                for (const WordSpan &span : batch)
                    if (!m_dictionary->check(m_partialText.mid(span.start, span.length)))
                        m_partialSpans.append(span);
                m_partialAt = batch.last().end();
                if (clock.nsecsElapsed() >= SliceNs) {
                    m_step.start();
                    return;
                }
            }
            // Its words are looked up: the highlighter takes them as they are.
            auto *ready = new MisspeltWords;
            ready->spans = m_partialSpans;
            ready->text = m_partialText;
            ready->generation = generation;
            block.setUserData(ready);
            m_partialBlock = QTextBlock();
            m_own = true;
            rehighlightBlock(block);
            m_own = false;
        }
        m_next = block.next();
        if (clock.nsecsElapsed() >= SliceNs) {
            m_step.start();
            return;
        }
    }
    m_pass = false;
}

void TypingChecker::highlightBlock(const QString &text)
{
    const QTextBlock block = currentBlock();
    const int generation = m_dictionary->generation();
    const auto *last = dynamic_cast<const MisspeltWords *>(currentBlockUserData());
    const bool known = last && last->generation == generation;
    // A block the first pass has not reached, and that was not typed in, is
    // left for the pass.
    if (m_pass && !m_own && !known &&
        !(block.position() <= m_edited.to && m_edited.from <= block.position() + block.length()))
        return;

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
    found->generation = generation;

    // What is checked again: the whole block, or where it changed, the word
    // left unchecked and the caret's word, each widened to whole stretches
    // between blanks. The spans outside stay as they were.
    QList<Stretch> again;
    QList<WordSpan> kept;
    if (known) {
        const QString &old = last->text;
        qsizetype prefix = old.size();
        qsizetype suffix = 0;
        qsizetype delta = 0;
        if (old != text) {
            const qsizetype common = qMin(old.size(), text.size());
            prefix = 0;
            while (prefix < common && old.at(prefix) == text.at(prefix))
                ++prefix;
            while (suffix < common - prefix &&
                   old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
                ++suffix;
            delta = text.size() - old.size();
            again.append({prefix, text.size() - suffix});
        }
        for (const WordSpan &span : last->spans) {
            if (span.end() <= prefix)
                kept.append(span);
            else if (span.start >= old.size() - suffix)
                kept.append({span.start + delta, span.length});
        }
        const auto map = [&](qsizetype oldAt) {
            return oldAt <= prefix ? oldAt : oldAt >= old.size() - suffix ? oldAt + delta : prefix;
        };
        if (typedBefore)
            again.append({map(typedBefore->start), map(typedBefore->end())});
        if (caret >= 0 && caret <= text.size())
            again.append({caret, caret});
        for (Stretch &s : again)
            s = widened(text, s);
        again = merged(again);
    } else {
        again.append({0, text.size()});
    }

    for (const WordSpan &span : kept) {
        const bool rechecked = std::any_of(again.cbegin(), again.cend(), [&](const Stretch &s) {
            return span.start < s.to && span.end() > s.from;
        });
        if (!rechecked)
            found->spans.append(span);
    }
    for (const Stretch &s : again) {
        for (const WordSpan &span : WordScanner::words(QStringView(text).left(s.to), s.from)) {
            // The word being typed is checked once the caret leaves it.
            if (span.start < caret && caret <= span.end()) {
                m_typingBlock = block;
                m_typingWord = span;
                continue;
            }
            if (!m_dictionary->check(text.mid(span.start, span.length)))
                found->spans.append(span);
        }
    }
    std::sort(found->spans.begin(), found->spans.end(),
              [](const WordSpan &a, const WordSpan &b) { return a.start < b.start; });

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
