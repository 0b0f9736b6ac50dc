#pragma once

#include "aids/spelling/wordscanner.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTimer>
#include <memory>

class QMenu;

namespace lexaro {

class SpellDictionary;

// Checking as one types, over one editor: a misspelt word is underlined
// once it is complete (the word the caret is typing in is left alone), only
// the stretches of a block that change are checked again, and with
// suggestions on the editor's context menu at such a word offers its
// suggestions. Switched on, it checks the text already there a few
// milliseconds a turn of the event loop (a block typed in meanwhile is
// checked at once).
class TypingChecker : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    static constexpr int MaxOffered = 5;

    TypingChecker(std::shared_ptr<SpellDictionary> dictionary, QWidget *editor);
    ~TypingChecker() override;

    QWidget *editor() const { return m_editor; }
    // True while the text that was there when checking was switched on is
    // still being checked.
    bool checking() const;
    bool offersSuggestions() const { return m_offer; }
    void setOffersSuggestions(bool on) { m_offer = on; }

    // The misspelt words underlined in a block now.
    QList<WordSpan> underlined(const QTextBlock &block) const;
    // The menu at a misspelt word under `viewportPos`: its header and up to
    // five suggestions, each replacing the word; null where there is nothing
    // to offer (no misspelt word, no suggestion, suggestions off).
    QMenu *suggestionMenu(const QPoint &viewportPos);

protected:
    void highlightBlock(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void caretMoved();
    // One turn's share of the first pass over the text.
    void step();

    std::shared_ptr<SpellDictionary> m_dictionary;
    QPointer<QWidget> m_editor;
    bool m_offer = false;
    // The word the caret stood in when its block was checked last.
    QTextBlock m_typingBlock;
    WordSpan m_typingWord;
    // The first pass: the next block, and the one part-way through.
    QTimer m_step;
    bool m_pass = false;
    bool m_own = false; // the pass hands a block over
    QTextBlock m_next;
    QTextBlock m_partialBlock;
    QString m_partialText;
    int m_partialGeneration = -1;
    QList<WordSpan> m_partialSpans;
    qsizetype m_partialAt = 0;
    // Where the last edit left new text: [from, to].
    struct
    {
        qsizetype from = -1;
        qsizetype to = -2;
    } m_edited;
};

} // namespace lexaro
