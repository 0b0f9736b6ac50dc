#pragma once

// What the viewer's tests launch: numbered rows and a two-column report of them.
#include "reports/engine/reportrows.h"
#include "reports/engine/rptformat.h"

#include <QDir>
#include <QFile>

namespace viewertest {

// Rows "nId", "sName"; `name` takes the row's number for %1.
inline reports::ReportRows numberedRows(int n, const QString &name = QStringLiteral("row %1"))
{
    reports::ReportRows r;
    r.columns = {"nId", "sName"};
    for (int i = 1; i <= n; ++i)
        r.rows.append({i, name.arg(i)});
    return r;
}

// "Numbers.rpt" in `dir`: the rows' id and name, the page in the footer.
// Empty when it cannot be written.
inline QString writeNumbersReport(const QString &dir)
{
    reports::ReportDefinition d;
    d.name = QStringLiteral("Numbers");
    d.footerRight = QStringLiteral("Page {page} of {pages}");
    d.columns = {{1, "Id", 20, reports::ColumnFormat::Number, 0},
                 {2, "Name", 60, reports::ColumnFormat::Text, 0}};
    const QString path = QDir(dir).filePath(QStringLiteral("Numbers.rpt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reports::RptFormat::write(d).toUtf8()) < 0)
        return QString();
    return path;
}

} // namespace viewertest
