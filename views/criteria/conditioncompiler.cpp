#include "views/criteria/conditioncompiler.h"

#include "platform/core/dates.h"
#include "platform/db/textsearchindex.h"
#include "views/criteria/conditionerror.h"
#include "views/criteria/vocabulary.h"

#include <QStringList>

namespace criteria {

namespace {

using Kind = MaskToken::Kind;
using Type = ValueSlot::Type;

const QStringList Comparisons{QStringLiteral("="),   QStringLiteral("<>"), QStringLiteral("<"),
                              QStringLiteral(">"),   QStringLiteral("<="), QStringLiteral(">="),
                              QStringLiteral("LIKE")};

class Compiler
{
public:
    Compiler(const MaskTokens &t, const Vocabulary &v, bool allowPlaceholders)
        : m_t(t), m_v(v), m_allowPlaceholders(allowPlaceholders)
    {
    }

    CompiledCondition run()
    {
        if (m_t.isEmpty())
            throw ConditionError(QStringLiteral("The condition is empty"));
        condition();
        if (m_i < m_t.size())
            unexpected("a connecting word (And, Or) or the end");
        return {m_sql.join(QLatin1Char(' ')), m_slots};
    }

private:
    const MaskToken *peek() const { return m_i < m_t.size() ? &m_t.at(m_i) : nullptr; }
    bool at(Kind k) const { return peek() && peek()->kind == k; }
    [[noreturn]] void unexpected(const char *expected) const
    {
        if (!peek())
            throw ConditionError(QStringLiteral("The condition ends where %1 is missing")
                                     .arg(QLatin1String(expected)));
        throw ConditionError(QStringLiteral("\"%1\" stands where %2 belongs")
                                 .arg(peek()->text, QLatin1String(expected)));
    }

    void condition()
    {
        term();
        while (at(Kind::And) || at(Kind::Or)) {
            m_sql << (at(Kind::And) ? QStringLiteral("and") : QStringLiteral("or"));
            ++m_i;
            term();
        }
    }

    void term()
    {
        const int negatedBefore = m_negated;
        while (at(Kind::Not)) {
            m_sql << QStringLiteral("not");
            ++m_negated;
            ++m_i;
        }
        if (at(Kind::Open)) {
            m_sql << QStringLiteral("(");
            ++m_i;
            condition();
            if (!at(Kind::Close))
                unexpected("a closing bracket");
            m_sql << QStringLiteral(")");
            ++m_i;
            m_negated = negatedBefore;
            return;
        }
        if (!at(Kind::Operand))
            unexpected("a field");
        const Operand &operand = m_v.operands.at(m_t.at(m_i++).index);
        if (!at(Kind::Operator))
            unexpected("an operator");
        const Operator &op = m_v.operators.at(m_t.at(m_i++).index);
        if (!m_v.allows(operand, op))
            throw ConditionError(
                QStringLiteral("\"%1\" cannot be used with %2").arg(op.caption, operand.token()));
        if (!Comparisons.contains(op.actual))
            throw ConditionError(QStringLiteral("The operator \"%1\" has no known comparison (%2)")
                                     .arg(op.caption, op.actual));
        if (!(at(Kind::Value) || at(Kind::Constant) || at(Kind::Placeholder)))
            unexpected("a value");
        comparison(operand, op, value(operand, m_t.at(m_i++)));
        m_negated = negatedBefore;
    }

    ValueSlot literal(const Operand &operand, const QString &text) const
    {
        ValueSlot s;
        s.type = operand.valueType;
        switch (operand.valueType) {
        case Type::Number: {
            bool ok = false;
            const qint64 n = text.trimmed().toLongLong(&ok);
            if (ok) {
                s.value = QString::number(n);
            } else if (operand.isOwner()) {
                const auto user = findUser(m_v.users, text.trimmed());
                if (!user)
                    throw ConditionError(
                        QStringLiteral("\"%1\" is not the login name of a user").arg(text));
                s.source = ValueSlot::Source::Login;
                s.value = user->loginName;
            } else {
                throw ConditionError(QStringLiteral("\"%1\" is not a number").arg(text));
            }
            break;
        }
        case Type::Date:
            try {
                s.value = platform::dates::parseDayFirst(text).date().toString(Qt::ISODate);
            } catch (const platform::ComError &) {
                throw ConditionError(
                    QStringLiteral("\"%1\" is not a date (day/month/year)").arg(text));
            }
            break;
        case Type::Text:
            s.value = text;
            break;
        }
        return s;
    }

    ValueSlot value(const Operand &operand, const MaskToken &t) const
    {
        if (t.kind == Kind::Placeholder) {
            if (!m_allowPlaceholders)
                throw ConditionError(
                    QStringLiteral("A search takes no placeholder such as \"%1\"").arg(t.text));
            ValueSlot s;
            s.source = ValueSlot::Source::Placeholder;
            s.type = operand.valueType;
            s.value = t.text;
            return s;
        }
        if (t.kind == Kind::Constant) {
            const Constant &c = m_v.constants.at(t.index);
            const bool user = c.expression == QLatin1String("@user");
            const bool today = c.expression == QLatin1String("@today");
            if (!user && !today)
                return literal(operand, c.expression);
            if ((user && operand.valueType != Type::Number) ||
                (today && operand.valueType != Type::Date))
                throw ConditionError(
                    QStringLiteral("%1 cannot be compared with %2").arg(c.word, operand.token()));
            ValueSlot s;
            s.source = ValueSlot::Source::Constant;
            s.type = operand.valueType;
            s.value = c.expression;
            return s;
        }
        return literal(operand, t.text);
    }

    void add(const QString &sql, ValueSlot s, int dayOffset = 0)
    {
        m_sql << sql;
        s.dayOffset = dayOffset;
        m_slots.append(s);
    }

    void comparison(const Operand &operand, const Operator &op, const ValueSlot &s)
    {
        const QString &e = operand.expression;
        if (op.actual == QLatin1String("LIKE")) {
            if (operand.valueType != Type::Text)
                throw ConditionError(QStringLiteral("\"%1\" compares texts only, not %2")
                                         .arg(op.caption, operand.token()));
            if (!op.pattern.contains(QLatin1Char('*')))
                throw ConditionError(
                    QStringLiteral("The operator \"%1\" has no value pattern").arg(op.caption));
            ValueSlot p = s;
            p.pattern = op.pattern;
            // The index form is false where the plain LIKE is null (no text),
            // which only a "not" above could tell apart: there it stays plain.
            if (!operand.indexedLike.isEmpty() && s.source == ValueSlot::Source::Literal &&
                m_negated == 0 && platform::db::trigramSearchable(s.value)) {
                m_slots.append(s);
                add(operand.indexedLike, p);
                return;
            }
            // The engine lowers both sides, so a value matches the texts its own
            // letters do: PostgreSQL folds every letter, SQLite ASCII only.
            add(QStringLiteral("LOWER(%1) LIKE LOWER(?) ESCAPE '!'").arg(e), p);
            return;
        }
        if (operand.valueType != Type::Date) {
            add(QStringLiteral("%1 %2 ?").arg(e, op.actual), s);
            return;
        }
        // A day is the half-open range [day, next day).
        if (op.actual == QLatin1String("=")) {
            m_sql << QStringLiteral("(%1 >= ?").arg(e);
            m_slots.append(s);
            add(QStringLiteral("and %1 < ?)").arg(e), s, 1);
        } else if (op.actual == QLatin1String("<>")) {
            m_sql << QStringLiteral("(%1 < ?").arg(e);
            m_slots.append(s);
            add(QStringLiteral("or %1 >= ?)").arg(e), s, 1);
        } else if (op.actual == QLatin1String("<")) {
            add(QStringLiteral("%1 < ?").arg(e), s);
        } else if (op.actual == QLatin1String(">")) {
            add(QStringLiteral("%1 >= ?").arg(e), s, 1);
        } else if (op.actual == QLatin1String("<=")) {
            add(QStringLiteral("%1 < ?").arg(e), s, 1);
        } else {
            add(QStringLiteral("%1 >= ?").arg(e), s);
        }
    }

    const MaskTokens &m_t;
    const Vocabulary &m_v;
    const bool m_allowPlaceholders;
    int m_i = 0;
    int m_negated = 0; // "not"s around the current term
    QStringList m_sql;
    ValueSlots m_slots;
};

} // namespace

CompiledCondition compileCondition(const MaskTokens &tokens, const Vocabulary &vocabulary,
                                   bool allowPlaceholders)
{
    return Compiler(tokens, vocabulary, allowPlaceholders).run();
}

} // namespace criteria
