#include "console/windows/consoleforms.h"

#include "console/records/consolestate.h"
#include "console/windows/frmaccount.h"
#include "console/windows/frmuser.h"
#include "console/windows/frmusermonitor.h"

namespace wardell {

QWidget *ConsoleForms::create(const QString &formName, ListWindowHost &host)
{
    ConsoleState &state = ConsoleState::instance();
    if (formName == QLatin1String("frmAccount") && state.account)
        return new frmAccount(*state.account, &host);
    if (formName == QLatin1String("frmUserMonitor"))
        return new frmUserMonitor(state.connection, &host);
    if (formName == QLatin1String("frmUser") && state.user)
        return new frmUser(*state.user, &host);
    return nullptr;
}

} // namespace wardell
