#include "aids/spelling/spelldictionary.h"

#include "aids/spelling/spellfailure.h"
#include "platform/core/comerror.h"
#include "platform/core/filemodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>
#include <condition_variable>
#include <hunspell/hunspell.hxx>
#include <mutex>
#include <thread>

namespace lexaro {

namespace {

const QString Source = QStringLiteral("Lexaro");
constexpr long DictionaryError = 53; // file not found

void requireReadable(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw platform::ComError(
            DictionaryError, Source,
            QStringLiteral("The spelling dictionary \"%1\" cannot be read; spelling is off in "
                           "this window.")
                .arg(QDir::toNativeSeparators(path)));
}

} // namespace

// A Hunspell of its own on a thread of its own: one instance is not safe to
// use from two threads. It loads when the first request comes.
class SpellDictionary::SuggestionThread
{
public:
    using Done = std::function<void(const QString &, const QStringList &)>;

    explicit SuggestionThread(const SpellDictionary &owner)
        : m_owner(owner), m_postbox(std::make_unique<QObject>()), m_thread([this] { run(); })
    {
    }
    ~SuggestionThread()
    {
        {
            const std::lock_guard guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void request(const QString &word, QObject *receiver, Done done)
    {
        {
            const std::lock_guard guard(m_lock);
            m_word = word;
            m_receiver = receiver;
            m_done = std::move(done);
            m_pending = true;
        }
        m_wake.notify_all();
    }

    void add(const std::string &word)
    {
        {
            const std::lock_guard guard(m_lock);
            m_added.push_back(word);
        }
        m_wake.notify_all();
    }

private:
    void run()
    {
        std::unique_ptr<Hunspell> hunspell;
        for (;;) {
            QString word;
            QPointer<QObject> receiver;
            Done done;
            std::vector<std::string> added;
            {
                std::unique_lock guard(m_lock);
                m_wake.wait(guard, [this] { return m_stop || m_pending; });
                if (m_stop)
                    return;
                word = m_word;
                receiver = m_receiver;
                done = std::move(m_done);
                added.swap(m_added);
                m_pending = false;
            }
            if (!hunspell) {
                hunspell =
                    std::make_unique<Hunspell>(QFile::encodeName(m_owner.m_affPath).constData(),
                                               QFile::encodeName(m_owner.m_dicPath).constData());
                for (const std::string &personal : m_owner.m_personalWords)
                    hunspell->add(personal);
            }
            for (const std::string &w : added)
                hunspell->add(w);
            const QStringList suggestions = m_owner.suggestWith(*hunspell, word);
            // The postbox lives on the main thread; the receiver is checked there.
            QMetaObject::invokeMethod(
                m_postbox.get(),
                [receiver, done, word, suggestions] {
                    if (receiver && done)
                        done(word, suggestions);
                },
                Qt::QueuedConnection);
        }
    }

    const SpellDictionary &m_owner;
    std::unique_ptr<QObject> m_postbox;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_pending = false;
    QString m_word;
    QPointer<QObject> m_receiver;
    Done m_done;
    std::vector<std::string> m_added;
    std::thread m_thread;
};

SpellDictionary::SpellDictionary(const QString &affPath, const QString &dicPath,
                                 const QString &personalPath)
    : m_affPath(affPath), m_dicPath(dicPath), m_personalPath(personalPath)
{
    requireReadable(affPath);
    requireReadable(dicPath);
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                            QFile::encodeName(dicPath).constData());
    m_encoding = QString::fromLatin1(m_hunspell->get_dic_encoding()).trimmed();
    const QString folded = m_encoding.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    if (folded == QLatin1String("ISO88591") || folded == QLatin1String("LATIN1"))
        m_latin1 = true;
    else if (folded != QLatin1String("UTF8"))
        throw platform::ComError(
            DictionaryError, Source,
            QStringLiteral("The spelling dictionary \"%1\" is written in %2, "
                           "which cannot be read; spelling is off in this window.")
                .arg(QDir::toNativeSeparators(dicPath), m_encoding));
    QFile personal(m_personalPath);
    if (personal.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&personal);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString word = in.readLine().trimmed();
            bool ok = false;
            const std::string bytes = encode(word, &ok);
            if (!word.isEmpty() && ok) {
                m_hunspell->add(bytes);
                m_personalWords.push_back(bytes);
            }
        }
    }
}

SpellDictionary::~SpellDictionary()
{
    // The thread reads members declared after it.
    m_suggestions.reset();
}

void SpellDictionary::requestSuggestions(
    const QString &word, QObject *receiver,
    std::function<void(const QString &, const QStringList &)> done)
{
    if (!m_suggestions)
        m_suggestions = std::make_unique<SuggestionThread>(*this);
    m_suggestions->request(word, receiver, std::move(done));
}

std::shared_ptr<SpellDictionary>
SpellDictionary::shared(const QString &affPath, const QString &dicPath, const QString &personalPath)
{
    static QMutex lock;
    static QHash<QString, std::weak_ptr<SpellDictionary>> loaded;
    const QMutexLocker guard(&lock);
    const QString key = affPath + QLatin1Char('\n') + dicPath + QLatin1Char('\n') + personalPath;
    if (std::shared_ptr<SpellDictionary> dictionary = loaded.value(key).lock())
        return dictionary;
    auto dictionary = std::make_shared<SpellDictionary>(affPath, dicPath, personalPath);
    loaded.insert(key, dictionary);
    return dictionary;
}

std::string SpellDictionary::encode(const QString &word, bool *ok) const
{
    *ok = true;
    if (!m_latin1)
        return word.toStdString();
    std::string bytes;
    bytes.reserve(size_t(word.size()));
    for (QChar c : word) {
        if (c.unicode() > 0xFF) {
            *ok = false;
            return {};
        }
        bytes.push_back(char(c.unicode()));
    }
    return bytes;
}

QString SpellDictionary::decode(const std::string &bytes) const
{
    return m_latin1 ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
                    : QString::fromStdString(bytes);
}

bool SpellDictionary::check(const QString &word)
{
    const auto known = m_known.constFind(word);
    if (known != m_known.constEnd())
        return *known;
    bool ok = false;
    const std::string bytes = encode(word, &ok);
    // A word the dictionary's alphabet cannot hold is not in it.
    const bool correct = ok && m_hunspell->spell(bytes);
    if (m_known.size() > 200000)
        m_known.clear();
    m_known.insert(word, correct);
    return correct;
}

QStringList SpellDictionary::suggest(const QString &word)
{
    return suggestWith(*m_hunspell, word);
}

QStringList SpellDictionary::suggestWith(Hunspell &hunspell, const QString &word) const
{
    bool ok = false;
    const std::string bytes = encode(word, &ok);
    QStringList out;
    if (!ok)
        return out;
    for (const std::string &suggestion : hunspell.suggest(bytes))
        out << decode(suggestion);
    return out;
}

void SpellDictionary::add(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return;
    bool ok = false;
    const std::string bytes = encode(trimmed, &ok);
    if (ok) {
        m_hunspell->add(bytes);
        if (m_suggestions)
            m_suggestions->add(bytes);
        else
            m_personalWords.push_back(bytes);
    }
    m_known.insert(trimmed, true);
    ++m_generation;
    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    QFile personal(m_personalPath);
    // The user's own words, as private as the rest of his settings folder;
    // a list found wider (a copy, an old build) is narrowed.
    const QString narrowed =
        platform::filemodes::narrow(m_personalPath, platform::filemodes::PrivateFile);
    if (!narrowed.isEmpty())
        qCWarning(lcLexaro).noquote() << narrowed;
    if (!personal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw platform::ComError(
            DictionaryError, Source,
            QStringLiteral("The word \"%1\" could not be kept in \"%2\": %3")
                .arg(trimmed, QDir::toNativeSeparators(m_personalPath), personal.errorString()));
    personal.write((trimmed + QLatin1Char('\n')).toUtf8());
}

} // namespace lexaro
