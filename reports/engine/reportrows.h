#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>

namespace platform::db {
class Database;
}

namespace reports {

struct ReportStatement;

// The rows a report shows, columns by position: a statement may name two
// columns alike ("sSubject" of a mail and of its reply).
struct ReportRows
{
    QStringList columns;
    QList<QVector<QVariant>> rows;
};

// Runs a report's statement with its bound values. Throws DbError. With `stop`, the
// read ends before the next row once it is set, and the rows are not whole.
ReportRows openReportRows(platform::db::Database &db, const ReportStatement &statement,
                          const std::atomic<bool> *stop = nullptr);

// The number of the rows' error: the record set handed over is not valid.
inline constexpr long kInvalidRows = 3704;

// Whether a value is of a kind a statement gives: a number, a text, a date or
// date-time, or null.
bool isStatementValue(const QVariant &value);
// Every row has a value for each column, and each value is of a kind a
// statement gives. Throws ComError(kInvalidRows) naming the first row that is not.
void checkReportRows(const ReportRows &rows);

} // namespace reports
