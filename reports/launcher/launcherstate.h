#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace lofrano {

// What the launcher's windows share while the library is loaded.
struct LauncherState
{
    std::shared_ptr<platform::db::Database> connection;
    QString owner;
    short screenCount = 0;
    QString selectedReportName;
};
LauncherState &launcher();

// The folder of the report definitions: "reports" beside the program.
QString reportFolder();

// The launcher's windows' message box: information icon, standard title.
void funErrorhandler(const QString &ErrDesc);

} // namespace lofrano
