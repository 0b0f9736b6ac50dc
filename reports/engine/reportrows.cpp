#include "reports/engine/reportrows.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "reports/engine/statementbuilder.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

ReportRows openReportRows(platform::db::Database &db, const ReportStatement &statement,
                          const std::atomic<bool> *stop)
{
    ReportRows out;
    const auto query = db.startQuery(statement.sql, statement.params);
    const QSqlRecord record = query->record();
    const int n = record.count();
    for (int i = 0; i < n; ++i)
        out.columns.append(record.fieldName(i));
    while ((!stop || !stop->load(std::memory_order_relaxed)) && query->next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = query->value(i);
        out.rows.append(std::move(row));
    }
    return out;
}

bool isStatementValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType: // null
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

void checkReportRows(const ReportRows &rows)
{
    const qsizetype width = rows.columns.size();
    for (qsizetype r = 0; r < rows.rows.size(); ++r) {
        const QVector<QVariant> &row = rows.rows[r];
        if (row.size() != width)
            throw platform::ComError(
                kInvalidRows, QStringLiteral("Report engine"),
                QStringLiteral("Row %1 of the report's rows does not have one value for each of "
                               "its %2 columns (it has %3).")
                    .arg(r + 1)
                    .arg(width)
                    .arg(row.size()));
        for (qsizetype c = 0; c < width; ++c)
            if (!isStatementValue(row[c]))
                throw platform::ComError(
                    kInvalidRows, QStringLiteral("Report engine"),
                    QStringLiteral("Row %1 of the report's rows holds a value of the kind \"%2\" "
                                   "in column %3, which no statement gives.")
                        .arg(r + 1)
                        .arg(QString::fromLatin1(row[c].metaType().name()))
                        .arg(c + 1));
    }
}

} // namespace reports
