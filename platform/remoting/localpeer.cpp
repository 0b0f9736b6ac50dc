#include "platform/remoting/localpeer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform::remoting {

bool LocalPeer::isThisUser() const
{
    return uid == quint32(::geteuid());
}

std::optional<LocalPeer> localPeerOf(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 ||
        size != sizeof cred)
        return std::nullopt;
    return LocalPeer{qint64(cred.pid), quint32(cred.uid)};
}

} // namespace platform::remoting
