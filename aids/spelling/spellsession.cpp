#include "aids/spelling/spellsession.h"

#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/textcontrol.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace lexaro {

SpellSession::SpellSession(std::shared_ptr<SpellDictionary> dictionary, QWidget *editor)
    : m_dictionary(std::move(dictionary)), m_editor(editor)
{
}

SpellSession::~SpellSession() = default;

namespace {

// How long one turn of the event loop may look through the text.
constexpr qint64 SliceNs = 4'000'000;
// Words looked up between two looks at the clock.
constexpr int WordsBetweenLooks = 64;

} // namespace

void SpellSession::findNext()
{
    m_suggestions.reset();
    m_finding = true;
    scanOn();
}

void SpellSession::scanOn()
{
    if (!m_finding)
        return;
    switch (scanSlice()) {
    case Slice::Found:
        m_finding = false;
        emit wordFound();
        break;
    case Slice::More:
        QTimer::singleShot(0, this, &SpellSession::scanOn);
        break;
    case Slice::End:
        m_finding = false;
        finish();
        break;
    }
}

SpellSession::Slice SpellSession::scanSlice()
{
    QTextDocument *document = m_editor ? editor::document(m_editor) : nullptr;
    if (m_ended || !document)
        return Slice::End;
    QElapsedTimer clock;
    clock.start();
    // A paragraph at a time: the words never cross one, and the document is
    // not copied whole.
    for (QTextBlock block = document->findBlock(int(m_position)); block.isValid();
         block = block.next()) {
        const QString text = block.text();
        const qsizetype at = block.position();
        qsizetype from = qMax<qsizetype>(0, m_position - at);
        for (;;) {
            const QList<WordSpan> batch = WordScanner::words(text, from, WordsBetweenLooks);
            if (batch.isEmpty())
                break;
            for (const WordSpan &span : batch) {
                const QString word = text.mid(span.start, span.length);
                if (m_ignored.contains(word) || m_dictionary->check(word))
                    continue;
                m_span = {at + span.start, span.length};
                m_word = word;
                m_position = m_span.start;
                ++m_shown;
                QTextCursor cursor(document);
                cursor.setPosition(int(m_span.start));
                cursor.setPosition(int(m_span.end()), QTextCursor::KeepAnchor);
                editor::setTextCursor(m_editor, cursor);
                return Slice::Found;
            }
            from = batch.last().end();
            m_position = at + from;
            if (clock.nsecsElapsed() >= SliceNs)
                return Slice::More;
        }
        m_position = at + block.length();
        if (clock.nsecsElapsed() >= SliceNs)
            return block.next().isValid() ? Slice::More : Slice::End;
    }
    return Slice::End;
}

QStringList SpellSession::suggestions()
{
    if (!m_suggestions)
        m_suggestions = m_dictionary->suggest(m_word);
    return *m_suggestions;
}

void SpellSession::requestSuggestions(QObject *receiver,
                                      std::function<void(const QStringList &)> done)
{
    if (m_suggestions) {
        done(*m_suggestions);
        return;
    }
    const int shown = m_shown;
    QPointer<SpellSession> self = this;
    m_dictionary->requestSuggestions(
        m_word, receiver, [self, shown, done](const QString &, const QStringList &suggestions) {
            if (!self || self->m_shown != shown || self->m_ended)
                return;
            self->m_suggestions = suggestions;
            done(suggestions);
        });
}

void SpellSession::ignore()
{
    m_position = m_span.end();
}

void SpellSession::ignoreAll()
{
    m_ignored.insert(m_word);
    m_position = m_span.end();
}

void SpellSession::replace(const WordSpan &span, const QString &replacement)
{
    QTextDocument *document = m_editor ? editor::document(m_editor) : nullptr;
    if (!document)
        return;
    QTextCursor cursor(document);
    cursor.setPosition(int(span.start));
    cursor.setPosition(int(span.end()), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
}

void SpellSession::change(const QString &replacement)
{
    replace(m_span, replacement);
    m_position = m_span.start + replacement.size();
}

void SpellSession::changeAll(const QString &replacement)
{
    QTextDocument *document = m_editor ? editor::document(m_editor) : nullptr;
    if (!document)
        return;
    const QString text = document->toPlainText();
    QList<WordSpan> copies;
    for (const WordSpan &span : WordScanner::words(text, m_span.start))
        if (QStringView(text).mid(span.start, span.length) == m_word)
            copies.append(span);
    // From the back, so the positions in front stay right; one undo step.
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (auto it = copies.crbegin(); it != copies.crend(); ++it) {
        QTextCursor cursor(document);
        cursor.setPosition(int(it->start));
        cursor.setPosition(int(it->end()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    edit.endEditBlock();
    m_position = m_span.start + replacement.size();
}

void SpellSession::add()
{
    m_dictionary->add(m_word);
    m_position = m_span.end();
}

void SpellSession::cancel()
{
    m_finding = false;
    finish();
}

void SpellSession::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    emit finished();
}

} // namespace lexaro
