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

// Which texts occur in a growing text: the suffix automaton of the text,
// built a character at a time, answers "is w a substring" in |w| steps, so
// the key string is never scanned again for each word. A state keeps its
// edges in a list until it has more than a few, then in a table as well.
class Occurrences
{
public:
    // `expected`: about how long the text will grow.
    explicit Occurrences(qsizetype expected = 0)
    {
        m_states.reserve(size_t(expected) * 2 + 1);
        m_edges.reserve(size_t(expected) * 3);
        // The root has an edge for every character of the text: a table from the start.
        m_states.push_back({0, -1, -1, 0, 0});
        m_dense.assign(DenseSize, -1);
    }

    void append(QStringView text)
    {
        for (QChar c : text)
            extend(c.unicode());
    }

    bool contains(QStringView word) const
    {
        int state = 0;
        for (QChar c : word) {
            state = next(state, c.unicode());
            if (state < 0)
                return false;
        }
        return true;
    }

private:
    static constexpr char16_t DenseFirst = 0x20;
    static constexpr char16_t DenseSize = 0x40; // blank to underscore: capitals and digits
    static constexpr int ListedEdges = 4;

    struct State
    {
        int length;
        int link;
        int firstEdge;
        int dense = -1; // where its table starts in m_dense
        int edges = 0;
    };
    struct Edge
    {
        char16_t c;
        int to;
        int nextEdge;
    };

    // The edge of `state` for `c`, or -1.
    int edgeOf(int state, char16_t c) const
    {
        const State &s = m_states[size_t(state)];
        if (s.dense >= 0 && c >= DenseFirst && c < DenseFirst + DenseSize)
            return m_dense[size_t(s.dense) + (c - DenseFirst)];
        for (int e = s.firstEdge; e >= 0; e = m_edges[size_t(e)].nextEdge)
            if (m_edges[size_t(e)].c == c)
                return e;
        return -1;
    }

    int next(int state, char16_t c) const
    {
        const int e = edgeOf(state, c);
        return e < 0 ? -1 : m_edges[size_t(e)].to;
    }

    void setNext(int state, char16_t c, int to)
    {
        const int e = edgeOf(state, c);
        if (e >= 0) {
            m_edges[size_t(e)].to = to;
            return;
        }
        State &s = m_states[size_t(state)];
        m_edges.push_back({c, to, s.firstEdge});
        s.firstEdge = int(m_edges.size()) - 1;
        if (s.dense >= 0) {
            if (c >= DenseFirst && c < DenseFirst + DenseSize)
                m_dense[size_t(s.dense) + (c - DenseFirst)] = s.firstEdge;
        } else if (++s.edges > ListedEdges) {
            // Wide states (the short texts near the root) are passed on
            // most steps: their blanks, digits and capitals go in a table.
            s.dense = int(m_dense.size());
            m_dense.resize(m_dense.size() + DenseSize, -1);
            for (int l = s.firstEdge; l >= 0; l = m_edges[size_t(l)].nextEdge) {
                const char16_t lc = m_edges[size_t(l)].c;
                if (lc >= DenseFirst && lc < DenseFirst + DenseSize)
                    m_dense[size_t(s.dense) + (lc - DenseFirst)] = l;
            }
        }
    }

    void extend(char16_t c)
    {
        const int current = int(m_states.size());
        m_states.push_back({m_states[size_t(m_last)].length + 1, -1, -1, -1, 0});
        int p = m_last;
        while (p >= 0 && next(p, c) < 0) {
            setNext(p, c, current);
            p = m_states[size_t(p)].link;
        }
        if (p < 0) {
            m_states[size_t(current)].link = 0;
        } else {
            const int q = next(p, c);
            if (m_states[size_t(p)].length + 1 == m_states[size_t(q)].length) {
                m_states[size_t(current)].link = q;
            } else {
                const int clone = int(m_states.size());
                m_states.push_back(
                    {m_states[size_t(p)].length + 1, m_states[size_t(q)].link, -1, -1, 0});
                for (int e = m_states[size_t(q)].firstEdge; e >= 0;
                     e = m_edges[size_t(e)].nextEdge) {
                    const Edge copy = m_edges[size_t(e)];
                    setNext(clone, copy.c, copy.to);
                }
                while (p >= 0 && next(p, c) == q) {
                    setNext(p, c, clone);
                    p = m_states[size_t(p)].link;
                }
                m_states[size_t(q)].link = clone;
                m_states[size_t(current)].link = clone;
            }
        }
        m_last = current;
    }

    std::vector<State> m_states;
    std::vector<Edge> m_edges;
    std::vector<int> m_dense; // tables of wide states: an edge for each character, or -1
    int m_last = 0;
};

// A stop list is one text tested as a whole.
const Occurrences &stopWords()
{
    static const Occurrences stops = [] {
        Occurrences o(StopList1.size() + StopList2.size() + 1);
        o.append(StopList1);
        o.append(QStringLiteral("\n"));
        o.append(StopList2);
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
    // Key strings run to about an eighth of their text.
    Occurrences taken(upper.size() / 8);
    std::unordered_set<std::u16string_view> examined;
    QString key;
    key.reserve(upper.size() / 4);
    qsizetype wordStart = 0;
    for (qsizetype i = 0, n = upper.size(); i < n; ++i) {
        if (!isSeparator(upper.at(i)))
            continue;
        const QStringView word = QStringView(upper).mid(wordStart, i - wordStart);
        wordStart = i + 1;
        // A word met before is out now whatever became of it then: taken,
        // it is in the key string; dropped, it still is.
        if (word.isEmpty() ||
            !examined
                 .insert(std::u16string_view(reinterpret_cast<const char16_t *>(word.utf16()),
                                             size_t(word.size())))
                 .second)
            continue;
        if (stops.contains(word) || !numberValueIsZero(word) || taken.contains(word))
            continue;
        key += QLatin1Char(' ');
        key += word;
        taken.append(QStringView(key).last(word.size() + 1));
    }
    // The characters after the last separator are never taken.
    return key;
}

} // namespace lorekeep
