#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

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

// Runs a report's statement with its bound values. Throws DbError.
ReportRows openReportRows(platform::db::Database &db, const ReportStatement &statement);

} // namespace reports
