#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace lofrano {

class frmRptLauncher;

// The report launcher's public class (`Lofrano.clsRptLauncher`): the client
// hands it its connection and opens the report catalogue through it.
class clsRptLauncher
{
public:
    clsRptLauncher();
    ~clsRptLauncher();

    void setDBConnection(std::shared_ptr<platform::db::Database> db);
    std::shared_ptr<platform::db::Database> DBConnection() const;
    // Shows the catalogue modally; returns when it has closed.
    long LaunchReports(const QString &Owner);
    // Closes the catalogue and its screens; while LaunchReports still waits
    // on them they are let go of once it returns.
    long ShutDownReports();
    bool waiting() const { return m_waiting > 0; }

    frmRptLauncher *window() const { return m_window.get(); }

private:
    std::unique_ptr<frmRptLauncher> m_window;
    int m_waiting = 0;
    bool m_shutDownAsked = false;
};

// Registers the parameter controls and the viewer's proxy that the
// launcher's screens make by name; once, before the first launch.
void registerLauncherParts();

} // namespace lofrano
