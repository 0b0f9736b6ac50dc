#pragma once

#include <QList>
#include <QStringView>

namespace lexaro {

struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool operator==(const WordSpan &) const = default;
};

// The words of a text that a spell check looks at: runs of letters (with
// their marks) and apostrophes inside them ("don't", "o’clock"). Hyphens and
// other signs split words. Not checked: words with a digit in them ("2nd",
// "mp3"), and whole mail addresses and web addresses.
class WordScanner
{
public:
    // The words that start at or after `from`; `from` must not stand inside
    // a word or an address. At most `limit` words when it is above 0.
    static QList<WordSpan> words(QStringView text, qsizetype from = 0, int limit = 0);
    // The word that holds position `at` (or ends there), if it is one to check.
    static WordSpan wordAt(QStringView text, qsizetype at);
};

} // namespace lexaro
