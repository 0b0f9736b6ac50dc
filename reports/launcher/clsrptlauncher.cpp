#include "reports/launcher/clsrptlauncher.h"

#include "reports/controls/reportparametercontrol.h"
#include "reports/launcher/frmrptlauncher.h"
#include "reports/launcher/launcherstate.h"
#include "reports/viewer/gazettoproxy.h"

#include <QEventLoop>

namespace lofrano {

clsRptLauncher::clsRptLauncher() = default;

clsRptLauncher::~clsRptLauncher()
{
    ShutDownReports();
}

void clsRptLauncher::setDBConnection(std::shared_ptr<platform::db::Database> db)
{
    launcher().connection = std::move(db);
}

std::shared_ptr<platform::db::Database> clsRptLauncher::DBConnection() const
{
    return launcher().connection;
}

long clsRptLauncher::LaunchReports(const QString &Owner)
{
    if (!m_window)
        m_window = std::make_unique<frmRptLauncher>();
    launcher().owner = Owner;
    m_window->load();
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->show();
    ++m_waiting;
    QEventLoop loop;
    while (m_window->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    --m_waiting;
    // A shut-down asked for during the wait lets go of the window now.
    if (m_shutDownAsked && m_waiting == 0) {
        m_shutDownAsked = false;
        ShutDownReports();
    }
    return 0;
}

long clsRptLauncher::ShutDownReports()
{
    if (!m_window)
        return 0;
    m_window->CloseLauncher();
    launcher().connection.reset();
    // The window and its screens stay until the waits on them have unwound.
    if (m_waiting > 0) {
        m_shutDownAsked = true;
        return 0;
    }
    m_window.reset();
    return 0;
}

void registerLauncherParts()
{
    sumtrel::registerParameterControls();
    gazetto::GazettoProxy::registerClass();
}

} // namespace lofrano
