#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace reports {

// A condition ready for the database: SQL with '?' for every value, and the
// values in order. Dates are bound as date-times.
struct SqlCondition
{
    QString sql;
    QVariantList params;
};

// A table a statement reads, under the name the statement gives it.
struct StatementTable
{
    QString name;  // as the statement names it: "tMessages", or "b" for a second copy
    QString table; // the real table
};

// Turns a record-selection formula into an SQL condition. Every field must be
// a known column of one of the statement's tables, every comparison must test
// a field against a field or a value of its own kind, and every number, label
// and date becomes a bound parameter: the formula's text never reaches the
// database. A date's last day is whole: "<= Cdate('01/31/2024')" keeps what
// happened before 1 February.
class FormulaTranslator
{
public:
    explicit FormulaTranslator(QList<StatementTable> tables);

    // Throws ComError(kFormulaRefused) with a description for the user, also
    // for parentheses nested deeper than kMaxFormulaNesting.
    SqlCondition translate(const QString &formula) const;

private:
    QList<StatementTable> m_tables;
};

inline constexpr long kFormulaRefused = 8202;
// The deepest nesting of parentheses a formula may have: the controls write
// one or two levels, and each level costs the translator stack.
inline constexpr int kMaxFormulaNesting = 64;

} // namespace reports
