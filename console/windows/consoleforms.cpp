#include "console/windows/consoleforms.h"

#include "console/mainwindow/mdiconsole.h"
#include "console/records/consolestate.h"
#include "console/windows/frmaccount.h"
#include "console/windows/frmuser.h"
#include "console/windows/frmusermonitor.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"

namespace wardell {

ConsoleForms::ConsoleForms(ListWindowHost *host) : m_host(host ? host : &m_mainWindow) {}

QWidget *ConsoleForms::create(const QString &formName)
{
    ConsoleState &state = ConsoleState::instance();
    if (formName == QLatin1String("frmAccount") && state.account)
        return new frmAccount(*state.account, m_host);
    if (formName == QLatin1String("frmUserMonitor"))
        return new frmUserMonitor(state.connection, m_host);
    if (formName == QLatin1String("frmUser") && state.user)
        return new frmUser(*state.user, m_host);
    return nullptr;
}

void ConsoleForms::MainWindowHost::EnableEditTools(bool flag)
{
    if (MdiConsole *frame = MdiConsole::instance())
        frame->EnableEditTools(flag);
}

} // namespace wardell

namespace wardell {

void ConsoleForms::MainWindowHost::disableRemove()
{
    MdiConsole *frame = MdiConsole::instance();
    if (!frame)
        return;
    for (const char *name : {"miRemove", "tiRemove"})
        if (commandbar::Tool *tool = frame->abConsole()->tool(QLatin1String(name)))
            tool->setEnabled(false);
}

} // namespace wardell
