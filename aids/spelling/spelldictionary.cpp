#include "aids/spelling/spelldictionary.h"

#include "platform/core/comerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>
#include <hunspell/hunspell.hxx>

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

SpellDictionary::SpellDictionary(const QString &affPath, const QString &dicPath,
                                 const QString &personalPath)
    : m_dicPath(dicPath), m_personalPath(personalPath)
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
            if (!word.isEmpty() && ok)
                m_hunspell->add(bytes);
        }
    }
}

SpellDictionary::~SpellDictionary() = default;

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
    bool ok = false;
    const std::string bytes = encode(word, &ok);
    QStringList out;
    if (!ok)
        return out;
    for (const std::string &suggestion : m_hunspell->suggest(bytes))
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
    if (ok)
        m_hunspell->add(bytes);
    m_known.insert(trimmed, true);
    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    QFile personal(m_personalPath);
    if (!personal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw platform::ComError(
            DictionaryError, Source,
            QStringLiteral("The word \"%1\" could not be kept in \"%2\": %3")
                .arg(trimmed, QDir::toNativeSeparators(m_personalPath), personal.errorString()));
    personal.write((trimmed + QLatin1Char('\n')).toUtf8());
}

} // namespace lexaro
