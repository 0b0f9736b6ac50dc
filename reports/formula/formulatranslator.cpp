#include "reports/formula/formulatranslator.h"

#include "platform/core/comerror.h"
#include "reports/formula/boxdate.h"
#include "reports/formula/fieldvocabulary.h"
#include "reports/formula/formulatokens.h"

#include <QDateTime>

namespace reports {
namespace {

[[noreturn]] void refuse(const QString &why)
{
    throw platform::ComError(kFormulaRefused, QStringLiteral("Report engine"),
                             QStringLiteral("The report's selection cannot be used: %1.").arg(why));
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Number:
        return QStringLiteral("a number");
    case FieldKind::Text:
        return QStringLiteral("a text");
    case FieldKind::Date:
        return QStringLiteral("a date");
    }
    return QString();
}

struct Operand
{
    bool isField = false;
    QString sql; // the field as the statement names it
    FieldKind kind = FieldKind::Number;
    QVariant value;
    QDate day;
    QString written; // for messages
};

class Parser
{
public:
    Parser(const QList<FormulaToken> &tokens, const QList<StatementTable> &tables)
        : m_tokens(tokens), m_tables(tables)
    {
    }

    SqlCondition run()
    {
        if (m_tokens.front().kind == FormulaToken::End)
            refuse(QStringLiteral("it is empty"));
        expression();
        if (current().kind != FormulaToken::End)
            unexpected();
        return m_out;
    }

private:
    const FormulaToken &current() const { return m_tokens[m_at]; }
    void advance() { ++m_at; }
    [[noreturn]] void unexpected() const
    {
        if (current().kind == FormulaToken::End)
            refuse(QStringLiteral("it ends too early"));
        refuse(QStringLiteral("unexpected text at character %1").arg(current().position));
    }

    void expression()
    {
        term();
        while (current().kind == FormulaToken::Or) {
            advance();
            m_out.sql += QStringLiteral(" OR ");
            term();
        }
    }
    void term()
    {
        factor();
        while (current().kind == FormulaToken::And) {
            advance();
            m_out.sql += QStringLiteral(" AND ");
            factor();
        }
    }
    void factor()
    {
        if (current().kind == FormulaToken::Open) {
            if (++m_depth > kMaxFormulaNesting)
                refuse(QStringLiteral("its parentheses are nested more than %1 deep at "
                                      "character %2")
                           .arg(kMaxFormulaNesting)
                           .arg(current().position));
            advance();
            m_out.sql += QLatin1Char('(');
            expression();
            if (current().kind != FormulaToken::Close)
                unexpected();
            advance();
            m_out.sql += QLatin1Char(')');
            --m_depth;
            return;
        }
        comparison();
    }

    Operand operand()
    {
        const FormulaToken t = current();
        Operand o;
        switch (t.kind) {
        case FormulaToken::Field: {
            const StatementTable *table = nullptr;
            for (const StatementTable &s : m_tables)
                if (s.name.compare(t.text, Qt::CaseInsensitive) == 0)
                    table = &s;
            const auto field = table ? knownField(table->table, t.column) : std::nullopt;
            if (!field)
                refuse(QStringLiteral("the report has no field %1.%2").arg(t.text, t.column));
            o.isField = true;
            o.sql = table->name + QLatin1Char('.') + field->column;
            o.kind = field->kind;
            o.written = t.text + QLatin1Char('.') + t.column;
            break;
        }
        case FormulaToken::Number:
            bool ok;
            o.value = t.text.toLongLong(&ok);
            if (!ok)
                refuse(QStringLiteral("the number %1 is too large").arg(t.text));
            o.kind = FieldKind::Number;
            o.written = t.text;
            break;
        case FormulaToken::Label:
            o.value = t.text;
            o.kind = FieldKind::Text;
            o.written = QLatin1Char('\'') + t.text + QLatin1Char('\'');
            break;
        case FormulaToken::Date: {
            const auto day = readBoxDate(t.text);
            if (!day)
                refuse(QStringLiteral("\"%1\" is not a date (mm/dd/yyyy)").arg(t.text));
            o.day = *day;
            o.kind = FieldKind::Date;
            o.written = t.text;
            break;
        }
        default:
            unexpected();
        }
        advance();
        return o;
    }

    void comparison()
    {
        Operand left = operand();
        const FormulaToken::Kind op = current().kind;
        if (op != FormulaToken::Equal && op != FormulaToken::AtLeast && op != FormulaToken::AtMost)
            unexpected();
        advance();
        Operand right = operand();
        FormulaToken::Kind o = op;
        if (!left.isField) {
            // A value on the left: the same test written the other way round.
            std::swap(left, right);
            if (o == FormulaToken::AtLeast)
                o = FormulaToken::AtMost;
            else if (o == FormulaToken::AtMost)
                o = FormulaToken::AtLeast;
        }
        if (!left.isField)
            refuse(QStringLiteral("%1 is compared with %2 and no field")
                       .arg(left.written, right.written));
        if (left.kind != right.kind)
            refuse(QStringLiteral("%1 is %2 and cannot be compared with %3")
                       .arg(left.written, kindName(left.kind), right.written));
        const QString sign = o == FormulaToken::Equal     ? QStringLiteral(" = ")
                             : o == FormulaToken::AtLeast ? QStringLiteral(" >= ")
                                                          : QStringLiteral(" <= ");
        if (right.isField) {
            m_out.sql += left.sql + sign + right.sql;
            return;
        }
        if (right.kind != FieldKind::Date) {
            m_out.sql += left.sql + sign + QLatin1Char('?');
            m_out.params.append(right.value);
            return;
        }
        // Stored date-times: a day runs from its midnight to the next.
        const QDateTime start(right.day, QTime(0, 0));
        const QDateTime next(right.day.addDays(1), QTime(0, 0));
        if (o == FormulaToken::AtLeast) {
            m_out.sql += left.sql + QStringLiteral(" >= ?");
            m_out.params.append(start);
        } else if (o == FormulaToken::AtMost) {
            m_out.sql += left.sql + QStringLiteral(" < ?");
            m_out.params.append(next);
        } else {
            m_out.sql += QStringLiteral("(%1 >= ? AND %1 < ?)").arg(left.sql);
            m_out.params.append(start);
            m_out.params.append(next);
        }
    }

    const QList<FormulaToken> &m_tokens;
    const QList<StatementTable> &m_tables;
    int m_at = 0;
    int m_depth = 0;
    SqlCondition m_out;
};

} // namespace

FormulaTranslator::FormulaTranslator(QList<StatementTable> tables) : m_tables(std::move(tables)) {}

SqlCondition FormulaTranslator::translate(const QString &formula) const
{
    const QList<FormulaToken> tokens = tokeniseFormula(formula);
    return Parser(tokens, m_tables).run();
}

} // namespace reports
