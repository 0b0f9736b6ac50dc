#pragma once

#include "dialogs/cdlg.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace lexaro {

class SpellDictionary;
class SpellSession;
class TextControl;
class TypingChecker;
class frmSuggestion;

// The spell check of one message window: a full check of its body, in which
// each misspelt word is offered in the suggestion window, and checking as one
// types. Everything here belongs to this engine alone: another window's
// engine has its own switches.
//
// The dictionary pair is named by the setting "Spelling Dictionary" of
// Software\QuorvelApp (default "en_US") and looked for beside the program,
// then in the system's dictionary folder. When it cannot be read the user is
// told once, naming it, and spelling stays off for this engine.
class engine : public QObject
{
    Q_OBJECT
public:
    static const QString SettingsKey;     // "Software\QuorvelApp"
    static const QString DictionaryValue; // "Spelling Dictionary"
    static const QString DefaultDictionary;

    explicit engine(QObject *parent = nullptr);
    ~engine() override;

    // The message box the engine tells its failures through: the process's one.
    pickwell::cdlg &mesgbox = pickwell::dialogs();
    // Stored only: the dictionary comes from the setting above.
    QString MainDictFile;
    // Stored only: there is no thesaurus.
    QString MainThesFile;

    TextControl *spellchecktext() const { return m_text; }
    void setSpellchecktext(TextControl *control) { m_text = control; }
    // The full check of the control's editor; returns when it has ended.
    // A text without a misspelt word ends without showing anything.
    void checkspelling(TextControl *mailtext);
    // Checking as one types on (with or without suggestions) or off.
    void checkfortypeerrors(TextControl *mailtext, bool checkornot, bool showpopupmenu);
    frmSuggestion *ShowSuggestion();
    QWidget *ParentHwnd() const { return m_parent; }
    void setParentHwnd(QWidget *window) { m_parent = window; }
    QObject *Frm() const { return m_frm; }
    void setFrm(QObject *object) { m_frm = object; }

    bool typingChecked() const { return m_typing != nullptr; }
    bool suggestionsOffered() const { return m_offer; }
    TypingChecker *typingChecker() const { return m_typing.get(); }
    // The check under way, null between checks.
    SpellSession *session() const { return m_session; }
    // False once the dictionary could not be read.
    bool available() const { return !m_unavailable; }

    // Where the dictionary pair of that name is looked for, in order.
    static QStringList dictionaryFolders();
    // The user's own words, kept beside the user's settings.
    static QString personalWordsPath();

signals:
    // A full check found its first misspelt word (tests and benchmarks watch it).
    void sessionStarted(lexaro::SpellSession *session);

private:
    std::shared_ptr<SpellDictionary> dictionary();

    QPointer<QWidget> m_parent;
    QPointer<QObject> m_frm;
    TextControl *m_text = nullptr;
    std::shared_ptr<SpellDictionary> m_dictionary;
    std::unique_ptr<TypingChecker> m_typing;
    QPointer<frmSuggestion> m_suggestion;
    QPointer<SpellSession> m_session;
    bool m_offer = false;
    bool m_unavailable = false;
};

} // namespace lexaro
