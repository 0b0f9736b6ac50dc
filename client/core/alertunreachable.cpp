#include "client/core/alertunreachable.h"

#include "platform/remoting/protocol.h"
#include "server/alerts/alerterrors.h"

namespace pendrel {

bool isAlertServerUnreachable(long number)
{
    namespace remote = platform::remoting;
    for (long unreachable : {remote::ServerUnavailable, remote::CallFailed,
                             remote::EndpointNotRegistered, remote::ObjectDisconnected,
                             klaxo::errors::ClientNotAvailable, klaxo::errors::RemoteFileNotFound,
                             klaxo::errors::NetworkDropped, klaxo::errors::ManagerNotRunning})
        if (number == unreachable)
            return true;
    return false;
}

} // namespace pendrel
