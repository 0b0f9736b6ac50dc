#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace reports {

// The statement of one report: the head chosen by the report file, then the
// condition made from the control's formula.
struct ReportStatement
{
    // The condition as the viewer is handed it: the formula without braces.
    QString condition;
    // The head and that condition, as a person reads the statement.
    QString text;
    // What runs: the head and the translated condition with its values bound.
    QString sql;
    QVariantList params;
};

class StatementBuilder
{
public:
    // The head of a report file, looked up by its exact name (letter case
    // counts); nothing for a file without one.
    static std::optional<QString> head(const QString &rptName);

    // Throws ComError: no head for the file (kNoStatementHead), an empty
    // formula (kChoiceMissing), or a formula the translator refuses.
    static ReportStatement build(const QString &rptName, const QString &formula);

    // The catalogue's direct preview: the rows whose column `sqlQuery` is 0.
    // Throws ComError when that is not a column the statement can test.
    static ReportStatement directPreview(const QString &sqlQuery);
};

inline constexpr long kNoStatementHead = 8203;

} // namespace reports
