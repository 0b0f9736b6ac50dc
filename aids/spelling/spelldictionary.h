#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Hunspell;
class QObject;

namespace lexaro {

// One Hunspell dictionary pair with the user's personal word list added to
// it. Text goes to Hunspell in the dictionary's own encoding and comes back
// from it the same way, so words beyond ASCII round-trip.
//
// Loading en_US takes a good part of a second, so every engine of a process
// shares the dictionary of a path (`shared`); a word added through one is
// known to all of them.
class SpellDictionary
{
public:
    // Throws ComError naming the file when the pair cannot be read or its
    // encoding is not one we can convert.
    SpellDictionary(const QString &affPath, const QString &dicPath, const QString &personalPath);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    static std::shared_ptr<SpellDictionary> shared(const QString &affPath, const QString &dicPath,
                                                   const QString &personalPath);

    bool check(const QString &word);
    QStringList suggest(const QString &word);
    // The same suggestions, worked out on a thread of the dictionary's own
    // (they take tens of milliseconds a word) and handed to `done` on the
    // main thread while `receiver` lives. A request made while an earlier one
    // waits replaces it: only the word shown last is worth the work.
    void requestSuggestions(const QString &word, QObject *receiver,
                            std::function<void(const QString &word, const QStringList &)> done);
    // Into the live dictionary and the personal word list (kept across runs).
    void add(const QString &word);
    // Counts the words added: what was checked before another is out of date.
    int generation() const { return m_generation; }

    QString dicPath() const { return m_dicPath; }
    QString encoding() const { return m_encoding; }

private:
    class SuggestionThread;

    std::string encode(const QString &word, bool *ok) const;
    QString decode(const std::string &bytes) const;
    QStringList suggestWith(Hunspell &hunspell, const QString &word) const;

    QString m_affPath;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<SuggestionThread> m_suggestions;
    QString m_dicPath;
    QString m_personalPath;
    QString m_encoding;
    bool m_latin1 = false;
    QHash<QString, bool> m_known;
    int m_generation = 0;
    // Read by the suggestion thread only before it loads, which happens after
    // every write from here while it did not exist.
    std::vector<std::string> m_personalWords;
};

} // namespace lexaro
