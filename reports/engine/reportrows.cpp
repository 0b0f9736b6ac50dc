#include "reports/engine/reportrows.h"

#include "platform/db/database.h"
#include "reports/engine/statementbuilder.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

ReportRows openReportRows(platform::db::Database &db, const ReportStatement &statement)
{
    ReportRows out;
    const auto query = db.startQuery(statement.sql, statement.params);
    const QSqlRecord record = query->record();
    const int n = record.count();
    for (int i = 0; i < n; ++i)
        out.columns.append(record.fieldName(i));
    while (query->next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = query->value(i);
        out.rows.append(std::move(row));
    }
    return out;
}

} // namespace reports
