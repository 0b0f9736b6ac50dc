#include "server/alerts/alerterrors.h"

#include "platform/remoting/protocol.h"

namespace klaxo::errors {

QString source()
{
    return QStringLiteral("Klaxo");
}

platform::ComError clientNotAvailable(long number)
{
    return platform::ComError(number, source(), QStringLiteral("Client not available"));
}

platform::ComError remoteFileNotFound()
{
    return platform::ComError(RemoteFileNotFound, source(),
                              QStringLiteral("The Remote application's file was not found on "
                                             "the server"));
}

platform::ComError networkDropped()
{
    return platform::ComError(NetworkDropped, source(),
                              QStringLiteral("Network connection to the server was dropped or "
                                             "timed-out waiting for a response"));
}

platform::ComError managerNotRunning()
{
    return platform::ComError(ManagerNotRunning, source(),
                              QStringLiteral("The Automation Manager is not running on the "
                                             "server machine"));
}

platform::ComError refused(const QString &why)
{
    return platform::ComError(platform::remoting::PermissionDenied, source(),
                              QStringLiteral("The alert server refused the call: %1").arg(why));
}

} // namespace klaxo::errors
