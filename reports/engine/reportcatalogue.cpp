#include "reports/engine/reportcatalogue.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"

namespace reports {

void ReportCatalogue::load(platform::db::Database &db)
{
    m_rows.clear();
    for (const platform::db::Row &r : db.query(QStringLiteral("select * from treports"))) {
        CatalogueRow row;
        row.report_name = r.text(QStringLiteral("report_name")).trimmed();
        row.controlIsNull = r.isNull(QStringLiteral("report_control"));
        row.report_control = r.text(QStringLiteral("report_control")).trimmed();
        row.crystal_report_name = r.text(QStringLiteral("crystal_report_name")).trimmed();
        row.report_control_exists = r.flag(QStringLiteral("report_control_exists"));
        row.sql_query = r.text(QStringLiteral("sql_query")).trimmed();
        m_rows.append(row);
    }
}

std::optional<CatalogueRow> ReportCatalogue::find(const QString &reportName) const
{
    const QString name = reportName.trimmed();
    std::optional<CatalogueRow> found;
    for (const CatalogueRow &row : m_rows) {
        if (row.report_name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            throw launcherError(8104);
        found = row;
    }
    return found;
}

ReportCatalogue::Command ReportCatalogue::enabledCommand(const CatalogueRow &row)
{
    return row.report_control_exists ? Command::ParameterScreen : Command::Report;
}

bool ReportCatalogue::canRunDirect(const CatalogueRow &row)
{
    return !row.report_control_exists &&
           row.crystal_report_name.toUpper() == QLatin1String("AVGTIMETOCLOSEATHREAD.RPT");
}

QString ReportCatalogue::directCondition(const CatalogueRow &row)
{
    QString c = QStringLiteral("{") + row.sql_query.trimmed() + QStringLiteral("}=0");
    c.remove(QLatin1Char('{'));
    c.remove(QLatin1Char('}'));
    return c;
}

void ReportCatalogue::requireControl(const CatalogueRow &row)
{
    if (row.report_control.trimmed().isEmpty())
        throw launcherError(8105);
}

QString ReportCatalogue::checkMode(const QString &mode)
{
    const QString m = mode.trimmed().toLower();
    if (m != QLatin1String("launch screen") && m != QLatin1String("preview"))
        throw launcherError(8106);
    return m;
}

platform::ComError ReportCatalogue::launcherError(long number)
{
    QString text;
    switch (number) {
    case 8103:
        text = QStringLiteral("Only accepted values are either view or print.");
        break;
    case 8104:
        text = QStringLiteral("Duplicate records found for same erport name");
        break;
    default:
        // 8106 carries 8105's text.
        text = QStringLiteral("Report Control not found for this report");
        break;
    }
    return platform::ComError(number, QStringLiteral("Report Launcher"), text);
}

} // namespace reports
