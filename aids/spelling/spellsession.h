#pragma once

#include "aids/spelling/wordscanner.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lexaro {

class SpellDictionary;

// One full check of an editor's text, from its start to its end: the next
// misspelt word is selected in the editor, and the writer's answer
// (Ignore, Ignore All, Change, Change All, Add, Cancel) moves it on.
// Ignore All holds for this check only.
//
// The text is looked through in slices of a few milliseconds on the event
// loop, a paragraph at a time, so a long mail keeps its window moving.
class SpellSession : public QObject
{
    Q_OBJECT
public:
    SpellSession(std::shared_ptr<SpellDictionary> dictionary, QWidget *editor);
    ~SpellSession() override;

    // Looks for the next misspelt word: `wordFound` once it is selected (the
    // first slice runs at once), or `finished` at the end of the text.
    void findNext();
    bool finding() const { return m_finding; }
    QString word() const { return m_word; }
    WordSpan span() const { return m_span; }
    // Hunspell's suggestions for the word shown, worked out on first use.
    QStringList suggestions();
    // The same, from the dictionary's own thread: `done` gets them unless
    // another word is shown by then.
    void requestSuggestions(QObject *receiver, std::function<void(const QStringList &)> done);
    std::shared_ptr<SpellDictionary> dictionary() const { return m_dictionary; }

    void ignore();
    void ignoreAll();
    void change(const QString &replacement);
    // This word and every later copy of it.
    void changeAll(const QString &replacement);
    void add();
    void cancel();
    bool ended() const { return m_ended; }

signals:
    void wordFound();
    void finished();

private:
    enum class Slice
    {
        Found,
        More,
        End
    };
    Slice scanSlice();
    void scanOn();
    void finish();
    void replace(const WordSpan &span, const QString &replacement);

    std::shared_ptr<SpellDictionary> m_dictionary;
    QPointer<QWidget> m_editor;
    qsizetype m_position = 0;
    WordSpan m_span;
    QString m_word;
    std::optional<QStringList> m_suggestions;
    QSet<QString> m_ignored;
    bool m_ended = false;
    bool m_finding = false;
    int m_shown = 0; // counts the words shown, so a late answer can tell its own
};

} // namespace lexaro
