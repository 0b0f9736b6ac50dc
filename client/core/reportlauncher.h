#pragma once

#include "platform/components/pluggable.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace pendrel {

// The report launcher (`clsRptLauncher`); the main window makes one for each launch.
class ReportLauncher : public platform::Pluggable<ReportLauncher, std::unique_ptr<ReportLauncher>()>
{
public:
    virtual ~ReportLauncher() = default;
    virtual void setDBConnection(std::shared_ptr<platform::db::Database> db) = 0;
    // Modal: returns when the launcher window has closed. Its own failures
    // are ComError 8101 to 8106, already shown to the user.
    virtual void LaunchReports(const QString &Owner) = 0;
    virtual void ShutDownReports() = 0;

    // Throws when the client has no report launcher.
    static std::unique_ptr<ReportLauncher> create();
};

} // namespace pendrel
