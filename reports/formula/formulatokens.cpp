#include "reports/formula/formulatokens.h"

#include "platform/core/comerror.h"
#include "reports/formula/formulatranslator.h"

namespace reports {
namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

[[noreturn]] void refuse(const QString &why, int position)
{
    throw platform::ComError(kFormulaRefused, QStringLiteral("Report engine"),
                             QStringLiteral("The report's selection cannot be used: %1 at "
                                            "character %2.")
                                 .arg(why)
                                 .arg(position));
}

class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    QList<FormulaToken> run()
    {
        QList<FormulaToken> out;
        for (;;) {
            skipBlanks();
            FormulaToken t;
            t.position = m_at + 1;
            if (m_at >= m_text.size()) {
                out.append(t);
                return out;
            }
            const QChar c = m_text[m_at];
            if (c == QLatin1Char('{')) {
                const int close = m_text.indexOf(QLatin1Char('}'), m_at);
                if (close < 0)
                    refuse(QStringLiteral("a field without its closing brace"), t.position);
                readField(m_text.mid(m_at + 1, close - m_at - 1).trimmed(), t);
                m_at = close + 1;
            } else if (c == QLatin1Char('(')) {
                t.kind = FormulaToken::Open;
                ++m_at;
            } else if (c == QLatin1Char(')')) {
                t.kind = FormulaToken::Close;
                ++m_at;
            } else if (c == QLatin1Char('=')) {
                t.kind = FormulaToken::Equal;
                ++m_at;
            } else if ((c == QLatin1Char('>') || c == QLatin1Char('<')) &&
                       peek(1) == QLatin1Char('=')) {
                t.kind = c == QLatin1Char('>') ? FormulaToken::AtLeast : FormulaToken::AtMost;
                m_at += 2;
            } else if (c == QLatin1Char('\'')) {
                t.kind = FormulaToken::Label;
                t.text = quoted(t.position);
            } else if (c.isDigit()) {
                t.kind = FormulaToken::Number;
                while (m_at < m_text.size() && m_text[m_at].isDigit())
                    t.text += m_text[m_at++];
                if (m_at < m_text.size() && isWordChar(m_text[m_at]))
                    refuse(QStringLiteral("a number run into a word"), t.position);
            } else if (isWordStart(c)) {
                readWord(t);
            } else {
                refuse(QStringLiteral("the character \"%1\"").arg(c), t.position);
            }
            out.append(t);
        }
    }

private:
    QChar peek(int ahead) const
    {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar();
    }
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }
    QString word()
    {
        QString w;
        while (m_at < m_text.size() && isWordChar(m_text[m_at]))
            w += m_text[m_at++];
        return w;
    }
    QString quoted(int position)
    {
        const int close = m_text.indexOf(QLatin1Char('\''), m_at + 1);
        if (close < 0)
            refuse(QStringLiteral("a quoted text without its closing quote"), position);
        const QString inside = m_text.mid(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return inside;
    }
    static void readField(const QString &name, FormulaToken &t)
    {
        const int dot = name.indexOf(QLatin1Char('.'));
        const QString table = name.left(dot).trimmed();
        const QString column = name.mid(dot + 1).trimmed();
        auto plain = [](const QString &w) {
            if (w.isEmpty() || !isWordStart(w[0]))
                return false;
            for (QChar c : w)
                if (!isWordChar(c))
                    return false;
            return true;
        };
        if (dot < 0 || !plain(table) || !plain(column))
            refuse(QStringLiteral("the field \"%1\" is not a table and a column").arg(name),
                   t.position);
        t.kind = FormulaToken::Field;
        t.text = table;
        t.column = column;
    }
    void readWord(FormulaToken &t)
    {
        const QString w = word();
        if (m_at < m_text.size() && m_text[m_at] == QLatin1Char('.')) {
            ++m_at;
            const QString column = word();
            readField(w + QLatin1Char('.') + column, t);
            return;
        }
        if (w.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) {
            t.kind = FormulaToken::And;
            return;
        }
        if (w.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0) {
            t.kind = FormulaToken::Or;
            return;
        }
        if (w.compare(QLatin1String("cdate"), Qt::CaseInsensitive) == 0) {
            skipBlanks();
            if (peek(0) != QLatin1Char('('))
                refuse(QStringLiteral("Cdate without its parenthesis"), t.position);
            ++m_at;
            skipBlanks();
            if (peek(0) != QLatin1Char('\''))
                refuse(QStringLiteral("Cdate without a quoted date"), t.position);
            t.text = quoted(t.position);
            skipBlanks();
            if (peek(0) != QLatin1Char(')'))
                refuse(QStringLiteral("Cdate without its closing parenthesis"), t.position);
            ++m_at;
            t.kind = FormulaToken::Date;
            return;
        }
        refuse(QStringLiteral("the word \"%1\"").arg(w), t.position);
    }

    const QString &m_text;
    int m_at = 0;
};

} // namespace

QList<FormulaToken> tokeniseFormula(const QString &formula)
{
    return Scanner(formula).run();
}

} // namespace reports
