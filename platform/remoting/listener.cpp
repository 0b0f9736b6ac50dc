#include "platform/remoting/listener.h"

#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"

#include <QNetworkInterface>
#include <QTcpSocket>

namespace platform::remoting {

Listener::Listener(QString className, RemoteCheck remoteAllowed, QObject *parent)
    : QObject(parent), m_className(std::move(className)), m_remoteAllowed(std::move(remoteAllowed))
{
    m_server.setMaxPendingConnections(64);
    connect(&m_server, &QTcpServer::newConnection, this, &Listener::onNewConnection);
}

void Listener::listen(const QHostAddress &address, quint16 port)
{
    if (!m_server.listen(address, port))
        throw ComError(m_server.serverError() == QAbstractSocket::AddressInUseError
                           ? long(ServerUnavailable)
                           : long(CallFailed),
                       QStringLiteral("Remoting"),
                       QStringLiteral("Cannot listen on port %1 for %2: %3")
                           .arg(port)
                           .arg(m_className, m_server.errorString()));
}

bool Listener::isThisMachine(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    const QHostAddress plain = mapped ? QHostAddress(v4) : peer;
    if (plain.isLoopback())
        return true;
    return QNetworkInterface::allAddresses().contains(plain);
}

void Listener::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        std::optional<ComError> refusal;
        const QHostAddress peer = socket->peerAddress();
        if (!isThisMachine(peer) && !(m_remoteAllowed && m_remoteAllowed(peer)))
            refusal = ComError(PermissionDenied, QStringLiteral("Remoting"),
                               QStringLiteral("%1 does not accept calls from other machines now")
                                   .arg(m_className));
        Channel *c = Channel::accept(socket, m_className, std::move(refusal), this);
        connect(c, &Channel::opened, this, [this, c] { emit channelOpened(c); });
        connect(c, &Channel::closed, c, &QObject::deleteLater);
    }
}

} // namespace platform::remoting
