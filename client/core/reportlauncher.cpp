#include "client/core/reportlauncher.h"

#include "client/core/notinstalled.h"

namespace pendrel {

std::unique_ptr<ReportLauncher> ReportLauncher::create()
{
    std::unique_ptr<ReportLauncher> made = make();
    if (!made)
        throw missingPart(QStringLiteral("The report launcher"));
    return made;
}

} // namespace pendrel
