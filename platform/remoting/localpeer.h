#pragma once

#include <QtGlobal>
#include <optional>

namespace platform::remoting {

// The process at the other end of a local socket, as the system reports it
// (not as the peer says).
struct LocalPeer
{
    qint64 pid = 0;
    quint32 uid = 0;

    bool isThisUser() const;
};

// Null when the descriptor is no connected local socket.
std::optional<LocalPeer> localPeerOf(qintptr socketDescriptor);

} // namespace platform::remoting
