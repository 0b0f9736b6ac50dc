#pragma once

#include "reports/engine/reportdefinition.h"

namespace reports {

// Reads and writes the ".rpt" text form (docs/report-format.md).
class RptFormat
{
public:
    // Throws ComError(kBadDefinition) naming the line of the first fault.
    static ReportDefinition parse(const QString &text);
    // Reads the file through readReportFile (reportfiles.h).
    static ReportDefinition load(const QString &path);
    static QString write(const ReportDefinition &definition);
};

inline constexpr long kBadDefinition = 8204;

} // namespace reports
