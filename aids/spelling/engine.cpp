#include "aids/spelling/engine.h"

#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/spellfailure.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/typingchecker.h"
#include "platform/core/comerror.h"
#include "platform/core/trapped.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace lexaro {

const QString engine::SettingsKey = QStringLiteral("Software\\QuorvelApp");
const QString engine::DictionaryValue = QStringLiteral("Spelling Dictionary");
const QString engine::DefaultDictionary = QStringLiteral("en_US");

engine::engine(QObject *parent) : QObject(parent) {}

engine::~engine()
{
    if (m_session)
        m_session->cancel();
    delete m_suggestion;
}

QStringList engine::dictionaryFolders()
{
    return {QCoreApplication::applicationDirPath(), QStringLiteral("/usr/share/hunspell")};
}

QString engine::personalWordsPath()
{
    return QDir(platform::Registry::userFolder()).filePath(QStringLiteral("spelling-words.txt"));
}

std::shared_ptr<SpellDictionary> engine::dictionary()
{
    if (m_dictionary || m_unavailable)
        return m_dictionary;
    QString name = DefaultDictionary;
    try {
        const QString set = platform::Registry().value(SettingsKey, DictionaryValue).trimmed();
        if (!set.isEmpty())
            name = set;
    } catch (const platform::ComError &) {
        // No setting: the default dictionary.
    }
    // A path names the pair itself; a plain name is looked for in the folders.
    QString base = QDir::isAbsolutePath(name) ? name : QString();
    if (base.isEmpty()) {
        for (const QString &folder : dictionaryFolders()) {
            const QString candidate = QDir(folder).filePath(name);
            if (QFileInfo::exists(candidate + QStringLiteral(".dic"))) {
                base = candidate;
                break;
            }
        }
    }
    if (base.isEmpty())
        base = QDir(dictionaryFolders().constLast()).filePath(name);
    if (base.endsWith(QLatin1String(".dic")) || base.endsWith(QLatin1String(".aff")))
        base.chop(4);
    try {
        m_dictionary = SpellDictionary::shared(base + QStringLiteral(".aff"),
                                               base + QStringLiteral(".dic"), personalWordsPath());
    } catch (const std::exception &e) {
        m_unavailable = true;
        reportFailure(QStringLiteral("Opening the spelling dictionary"), e);
    }
    return m_dictionary;
}

void engine::checkspelling(TextControl *mailtext)
{
    trapped(QStringLiteral("Checking the spelling"), [&] {
        QWidget *editorWidget = mailtext ? mailtext->hwnd() : nullptr;
        if (!editorWidget || !editor::document(editorWidget) || m_session)
            return;
        const std::shared_ptr<SpellDictionary> words = dictionary();
        if (!words)
            return;
        SpellSession session(words, editorWidget);
        m_session = &session;
        // The engine and its window may go while the check waits (their
        // message window closed): what is gone is not touched again.
        QPointer<engine> self = this;
        QEventLoop loop;
        connect(&session, &SpellSession::finished, &loop, &QEventLoop::quit);
        // The text is looked through while the window keeps moving; the
        // suggestion window comes with the first misspelt word.
        QPointer<frmSuggestion> window;
        connect(&session, &SpellSession::wordFound, &loop, [&] {
            if (window)
                return;
            window = ShowSuggestion();
            window->present(&session);
            emit sessionStarted(&session);
        });
        session.findNext();
        if (!session.ended())
            loop.exec();
        if (window)
            window->hide();
        if (self)
            m_session = nullptr;
    });
}

frmSuggestion *engine::ShowSuggestion()
{
    if (!m_suggestion)
        m_suggestion = new frmSuggestion(m_parent);
    return m_suggestion;
}

void engine::checkfortypeerrors(TextControl *mailtext, bool checkornot, bool showpopupmenu)
{
    trapped(QStringLiteral("Switching the spelling check as one types"), [&] {
        m_offer = showpopupmenu;
        QWidget *editorWidget = mailtext ? mailtext->hwnd() : nullptr;
        if (!checkornot || !editorWidget) {
            m_typing.reset();
            return;
        }
        const std::shared_ptr<SpellDictionary> words = dictionary();
        if (!words) {
            m_typing.reset();
            return;
        }
        if (!m_typing || m_typing->editor() != editorWidget)
            m_typing = std::make_unique<TypingChecker>(words, editorWidget);
        m_typing->setOffersSuggestions(showpopupmenu);
    });
}

} // namespace lexaro
