#pragma once

#include "aids/spelling/wordscanner.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <memory>

class QMenu;

namespace lexaro {

class SpellDictionary;

// Checking as one types, over one editor: a misspelt word is underlined
// once it is complete (the word the caret is typing in is left alone), only
// the stretches of a block that change are checked again, and with
// suggestions on the editor's context menu at such a word offers its
// suggestions.
class TypingChecker : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    static constexpr int MaxOffered = 5;

    TypingChecker(std::shared_ptr<SpellDictionary> dictionary, QWidget *editor);
    ~TypingChecker() override;

    QWidget *editor() const { return m_editor; }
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

    std::shared_ptr<SpellDictionary> m_dictionary;
    QPointer<QWidget> m_editor;
    bool m_offer = false;
    // The word the caret stood in when its block was checked last.
    QTextBlock m_typingBlock;
    WordSpan m_typingWord;
};

} // namespace lexaro
