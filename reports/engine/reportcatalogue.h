#pragma once

#include "platform/core/comerror.h"

#include <QList>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace reports {

// One row of the report catalogue `treports`, its texts trimmed.
struct CatalogueRow
{
    QString report_name;
    QString report_control; // empty when Null
    bool controlIsNull = true;
    QString crystal_report_name;
    bool report_control_exists = false;
    QString sql_query; // empty when Null
};

// The report catalogue as the launcher reads it: every row of `treports` in
// the order the database gives them.
class ReportCatalogue
{
public:
    enum class Command
    {
        ParameterScreen,
        Report,
    };

    // Throws DbError when the table cannot be read.
    void load(platform::db::Database &db);
    const QList<CatalogueRow> &rows() const { return m_rows; }

    // The row of a report name, trimmed and compared without regard to letter
    // case. Nothing when no row has it; ComError 8104 when two or more have it.
    std::optional<CatalogueRow> find(const QString &reportName) const;

    // The one launch command a row offers.
    static Command enabledCommand(const CatalogueRow &row);
    // Whether the direct preview can make rows for a row: only the catalogue's
    // own statement, over the threads, has any.
    static bool canRunDirect(const CatalogueRow &row);
    // The direct preview's condition: the column that must be 0, braces gone.
    static QString directCondition(const CatalogueRow &row);
    // ComError 8105 for a row without a control key.
    static void requireControl(const CatalogueRow &row);
    // ComError 8106 unless the mode is "launch screen" or "preview" (any case, blanks ignored).
    static QString checkMode(const QString &mode);

    // The launcher's own errors, numbers 8103 to 8106 with their texts.
    static platform::ComError launcherError(long number);

private:
    QList<CatalogueRow> m_rows;
};

} // namespace reports
