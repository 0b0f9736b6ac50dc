#include "vaultkit/toollogon.h"

#include "user/dialogs/logonwindow.h"

namespace vaultkit {

bool ToolLogon::showLogon(user::Users &users)
{
    return user::LogonWindow::logOn(users);
}

} // namespace vaultkit
