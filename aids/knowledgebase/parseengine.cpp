#include "aids/knowledgebase/parseengine.h"

#include <QStringList>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lorekeep {

namespace {

// As written, misspellings (FOUT, THOUAND, FORTEEN) included: stored search
// texts were built with them.
const QString StopList1 = QStringLiteral(
    "IS WAS THE IT THEM AS HE HIS SHE HER AN A AND WANT WHAT GIVES FREE DON'T YOU'RE I'M WERE "
    "WE'RE WHO WHY WHEN WHERE HOW NOT ONE TWO THREE FOUT FIVE SIX SEVEN EIGHT NINE TEN ELEVEN "
    "TWELVE THIRTEEN FORTEEN FIFTEEN SIXTEEN SEVENTEEN EIGHTEEN NINETEEN TWENTY THIRTY FORTY FIFTY "
    "SIXTY SEVENTY EIGHTY NINETY HUNDRED THOUAND MILLION BILLION TRILLION ZILLION GO COME WALK "
    "TALK SAY RUN SHALL SHOULD CALL PHONE THIS FROM THUS YOU BY ON IN 1 2 3 4 5 6 7 8 9 0 FOR "
    "FROM BEFORE AFTER TODAY TOMORROW YESTERDAY DAY TIME HOUR MINUTE SECOND ANY ALL NO YES NONE "
    "NOWHERE SOMEWHERE ANYWHERE NAME HAS TOO IT'S YOU'LL HE'LL SHE'LL IT'LL DO CAN CANT UP DOWN "
    "STUFF GET GETS HAVE HAD HAS HAVING BEEN BE IF OF OFF THAT COMES MORE MOST THAN THEN JUMP "
    "ABOVE BELOW MIGHT");
const QString StopList2 = QStringLiteral(" | SUB TEST FUNCTION END BEGIN MAKE SURE");

// Words longer than this are looked for in the long taken words one by one;
// shorter ones (nearly all) in the set of every substring of the short ones.
constexpr int SubstringLimit = 40;

using View = std::u16string_view;

class Occurrences
{
public:
    explicit Occurrences(qsizetype capacity) { m_text.reserve(size_t(capacity)); }

    // Adds every substring of `word` that fits under the limit.
    void add(QStringView word)
    {
        // The views point into m_text, which was reserved large enough never
        // to move.
        const size_t start = m_text.size();
        m_text.append(reinterpret_cast<const char16_t *>(word.utf16()), size_t(word.size()));
        const View stored(m_text.data() + start, size_t(word.size()));
        if (word.size() > SubstringLimit) {
            m_long.push_back(stored);
            return;
        }
        for (size_t from = 0; from < stored.size(); ++from)
            for (size_t length = stored.size() - from; length > 0; --length)
                if (!m_set.insert(stored.substr(from, length)).second)
                    break; // its shorter prefixes from here are in already
    }

    bool contains(QStringView word) const
    {
        const View w(reinterpret_cast<const char16_t *>(word.utf16()), size_t(word.size()));
        if (word.size() <= SubstringLimit && m_set.count(w) != 0)
            return true;
        for (const View &taken : m_long)
            if (taken.find(w) != View::npos)
                return true;
        return false;
    }

private:
    std::u16string m_text;
    std::unordered_set<View> m_set;
    std::vector<View> m_long;
};

// A stop list is one text tested as a whole; words hold no blank, so a word
// occurs in it exactly when it occurs in one of its blank-separated entries.
const Occurrences &stopWords()
{
    static const Occurrences stops = [] {
        Occurrences o(StopList1.size() + StopList2.size());
        for (const QString &list : {StopList1, StopList2})
            for (const QString &entry : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                o.add(entry);
        return o;
    }();
    return stops;
}

// Upper case one code unit at a time, so the text keeps its length ("ß" stays).
QString upperCased(const QString &text)
{
    QString upper = text;
    QChar *c = upper.data();
    for (qsizetype i = 0, n = upper.size(); i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < 0x80) {
            if (u >= 'a' && u <= 'z')
                c[i] = QChar(char16_t(u - 32));
        } else if (!c[i].isSurrogate()) {
            c[i] = c[i].toUpper();
        }
    }
    return upper;
}

} // namespace

bool ParseEngine::isSeparator(QChar c)
{
    switch (c.unicode()) {
    case 9:
    case 10:
    case 13:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
    case 91:
    case 92:
    case 93:
    case 123:
    case 124:
    case 125:
        return true;
    default:
        return false;
    }
}

bool ParseEngine::numberValueIsZero(QStringView word)
{
    // Signs and points are separators, so a word's number is digits with at
    // most an exponent of digits after it: zero exactly when its digits are.
    for (QChar c : word) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

QString ParseEngine::GetKeyString(const QString &text)
{
    const QString upper = upperCased(text);
    const Occurrences &stops = stopWords();
    Occurrences taken(upper.size());
    QString key;
    key.reserve(upper.size() / 4);
    qsizetype wordStart = 0;
    for (qsizetype i = 0, n = upper.size(); i < n; ++i) {
        if (!isSeparator(upper.at(i)))
            continue;
        const QStringView word = QStringView(upper).mid(wordStart, i - wordStart);
        wordStart = i + 1;
        if (word.isEmpty() || stops.contains(word) || !numberValueIsZero(word) ||
            taken.contains(word))
            continue;
        key += QLatin1Char(' ');
        key += word;
        taken.add(word);
    }
    // The characters after the last separator are never taken.
    return key;
}

} // namespace lorekeep
