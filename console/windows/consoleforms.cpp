#include "console/windows/consoleforms.h"

#include "console/mainwindow/mdiconsole.h"
#include "console/records/consolestate.h"
#include "console/windows/frmaccount.h"
#include "console/windows/frmusermonitor.h"

namespace wardell {

ConsoleForms::ConsoleForms(ListWindowHost *host) : m_host(host ? host : &m_mainWindow) {}

QWidget *ConsoleForms::create(const QString &formName)
{
    ConsoleState &state = ConsoleState::instance();
    if (formName == QLatin1String("frmAccount") && state.account)
        return new frmAccount(*state.account, m_host);
    if (formName == QLatin1String("frmUserMonitor"))
        return new frmUserMonitor(state.connection, m_host);
    return nullptr;
}

void ConsoleForms::MainWindowHost::EnableEditTools(bool flag)
{
    if (MdiConsole *frame = MdiConsole::instance())
        frame->EnableEditTools(flag);
}

} // namespace wardell
