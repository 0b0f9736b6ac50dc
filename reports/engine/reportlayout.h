#pragma once

#include "reports/engine/pagemodel.h"
#include "reports/engine/reportdefinition.h"
#include "reports/engine/reportrows.h"

#include <QDateTime>

namespace reports {

// Lays rows out on pages as a definition describes them: sorted, grouped,
// with each group's totals after it and the report's at the end. Throws
// ComError(kBadDefinition) when the definition names a column the rows lack.
PageModel layoutReport(const ReportDefinition &definition, const ReportRows &rows,
                       const QString &title, const QDateTime &printDate);
// The same layout on a thread of its own: the model comes back at once, after the
// checks, and its pages grow from the first until it is complete, or stopped.
PageModel startReportLayout(const ReportDefinition &definition, const ReportRows &rows,
                            const QString &title, const QDateTime &printDate);

// A cell's text in a column's format; `since` is the earlier date-time of a duration.
QString formatCell(const QVariant &value, ColumnFormat format, const QVariant &since = {});
QString formatDuration(qint64 seconds);

} // namespace reports
