#pragma once

#include "client/core/reportlauncher.h"
#include "reports/launcher/clsrptlauncher.h"

namespace mainwindow {

// The client's report launcher: the report library's clsRptLauncher.
class LofranoLauncher : public pendrel::ReportLauncher
{
public:
    void setDBConnection(std::shared_ptr<platform::db::Database> db) override
    {
        m_launcher.setDBConnection(std::move(db));
    }
    void LaunchReports(const QString &Owner) override { m_launcher.LaunchReports(Owner); }
    void ShutDownReports() override { m_launcher.ShutDownReports(); }

private:
    lofrano::clsRptLauncher m_launcher;
};

} // namespace mainwindow
