#include "views/criteria/maskscanner.h"

#include "views/criteria/conditionerror.h"
#include "views/criteria/vocabulary.h"

#include <QRegularExpression>

namespace criteria {

namespace {

using Kind = MaskToken::Kind;

class Scanner
{
public:
    Scanner(const QString &mask, const Vocabulary &v) : m_mask(mask), m_v(v), m_n(int(mask.size()))
    {
    }

    MaskTokens run()
    {
        while (m_i < m_n) {
            const QChar c = m_mask.at(m_i);
            if (c.isSpace()) {
                ++m_i;
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                push(c == QLatin1Char('(') ? Kind::Open : Kind::Close, QString(c), m_i, 1);
            } else if (!m_out.isEmpty() && m_out.last().kind == Kind::Operator) {
                scanValue();
            } else {
                scanWord();
            }
        }
        return m_out;
    }

private:
    bool boundary(int p) const
    {
        return p >= m_n || m_mask.at(p).isSpace() || m_mask.at(p) == QLatin1Char('(') ||
               m_mask.at(p) == QLatin1Char(')');
    }
    bool matches(const QString &word, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return !word.isEmpty() && m_i + word.size() <= m_n &&
               QStringView(m_mask).mid(m_i, word.size()).compare(word, cs) == 0 &&
               boundary(m_i + int(word.size()));
    }
    void push(Kind kind, const QString &text, int start, int length, int index = -1,
              bool quoted = false)
    {
        MaskToken t;
        t.kind = kind;
        t.text = text;
        t.index = index;
        t.quoted = quoted;
        t.position = start;
        m_out.append(t);
        m_i = start + length;
    }
    QString wordHere() const
    {
        int j = m_i;
        while (!boundary(j))
            ++j;
        return m_mask.mid(m_i, j - m_i);
    }
    [[noreturn]] void fail(const QString &why) const { throw ConditionError(why); }

    // The longest constant word here, or -1.
    int constantHere() const
    {
        int best = -1;
        for (int k = 0; k < m_v.constants.size(); ++k)
            if (matches(m_v.constants.at(k).word) &&
                (best < 0 || m_v.constants.at(k).word.size() > m_v.constants.at(best).word.size()))
                best = k;
        return best;
    }
    int placeholderLength() const
    {
        static const QRegularExpression re(QStringLiteral("Parameter\\d+"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(m_mask, m_i, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || !boundary(m.capturedEnd()))
            return 0;
        return int(m.capturedLength());
    }

    void scanWord()
    {
        Kind kind = Kind::Value;
        int index = -1;
        qsizetype length = 0;
        auto consider = [&](Kind k, int i, const QString &word) {
            if (word.size() > length && matches(word)) {
                kind = k;
                index = i;
                length = word.size();
            }
        };
        for (int k = 0; k < m_v.operands.size(); ++k)
            consider(Kind::Operand, k, m_v.operands.at(k).token());
        for (int k = 0; k < m_v.operators.size(); ++k)
            consider(Kind::Operator, k, m_v.operators.at(k).caption);
        for (int k = 0; k < m_v.constants.size(); ++k)
            consider(Kind::Constant, k, m_v.constants.at(k).word);
        if (length > 0) {
            push(kind, m_mask.mid(m_i, length), m_i, int(length), index);
            return;
        }
        for (auto [word, k] : {std::pair{"And", Kind::And}, std::pair{"Or", Kind::Or},
                               std::pair{"Not", Kind::Not}}) {
            if (matches(QLatin1String(word), Qt::CaseInsensitive)) {
                push(k, m_mask.mid(m_i, qstrlen(word)), m_i, int(qstrlen(word)));
                return;
            }
        }
        if (const int p = placeholderLength()) {
            push(Kind::Placeholder, m_mask.mid(m_i, p), m_i, p);
            return;
        }
        fail(QStringLiteral("\"%1\" is not a field, an operator or a word of the criteria")
                 .arg(wordHere()));
    }

    void scanValue()
    {
        const int start = m_i;
        const QChar c = m_mask.at(m_i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            int j = m_i + 1;
            for (;;) {
                if (j >= m_n)
                    fail(QStringLiteral("The text that begins with %1 has no closing %2")
                             .arg(m_mask.mid(start, 20), QString(c)));
                const QChar d = m_mask.at(j);
                if (d == c && j + 1 < m_n && m_mask.at(j + 1) == c) {
                    text += c;
                    j += 2;
                } else if (d == c && boundary(j + 1)) {
                    ++j;
                    break;
                } else {
                    text += d;
                    ++j;
                }
            }
            push(Kind::Value, text, start, j - start, -1, true);
            return;
        }
        if (QStringView(m_mask).mid(m_i).startsWith(QLatin1String("Format("),
                                                    Qt::CaseInsensitive)) {
            const int open = m_i + 7;
            const QChar q = open < m_n ? m_mask.at(open) : QChar();
            const int close = (q == QLatin1Char('\'') || q == QLatin1Char('"'))
                                  ? int(m_mask.indexOf(QString(q) + QLatin1Char(')'), open + 1))
                                  : -1;
            if (close < 0 || !boundary(close + 2))
                fail(QStringLiteral("The date %1 is not written as Format('dd/mm/yyyy')")
                         .arg(wordHere()));
            push(Kind::Value, m_mask.mid(open + 1, close - open - 1), start, close + 2 - start, -1,
                 true);
            return;
        }
        if (const int k = constantHere(); k >= 0) {
            push(Kind::Constant, m_v.constants.at(k).word, start,
                 int(m_v.constants.at(k).word.size()), k);
            return;
        }
        if (const int p = placeholderLength()) {
            push(Kind::Placeholder, m_mask.mid(m_i, p), start, p);
            return;
        }
        const QString word = wordHere();
        push(Kind::Value, word, start, int(word.size()));
    }

    const QString &m_mask;
    const Vocabulary &m_v;
    const int m_n;
    int m_i = 0;
    MaskTokens m_out;
};

} // namespace

MaskTokens scanMask(const QString &mask, const Vocabulary &vocabulary)
{
    return Scanner(mask, vocabulary).run();
}

} // namespace criteria
