#include "client/mainwindow/reportlauncher.h"

#include "client/mainwindow/missingpart.h"

namespace mainwindow {

namespace {

ReportLauncher::Factory &factory()
{
    static ReportLauncher::Factory f;
    return f;
}

} // namespace

void ReportLauncher::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<ReportLauncher> ReportLauncher::create()
{
    std::unique_ptr<ReportLauncher> made = factory() ? factory()() : nullptr;
    if (!made)
        throw missingPart(QStringLiteral("The report launcher"));
    return made;
}

} // namespace mainwindow
