#pragma once

#include <QList>
#include <QString>

namespace reports {

// One piece of a record-selection formula.
struct FormulaToken
{
    enum Kind
    {
        Field,  // {table.column} or table.column: text holds table, column the column
        Number, // whole number, digits in text
        Label,  // 'quoted label': text without the quotes
        Date,   // Cdate('...'): text is what stands between the quotes
        Equal,
        AtLeast, // >=
        AtMost,  // <=
        And,
        Or,
        Open,
        Close,
        End,
    };
    Kind kind = End;
    QString text;
    QString column;
    int position = 0; // 1-based character position in the formula, for messages
};

// Splits a formula into its pieces. Throws ComError on a character or word
// the formula syntax does not have.
QList<FormulaToken> tokeniseFormula(const QString &formula);

} // namespace reports
