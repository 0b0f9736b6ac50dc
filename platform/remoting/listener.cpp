#include "platform/remoting/listener.h"

#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"

#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcRemoting)

namespace platform::remoting {

namespace {

const QString kSource = QStringLiteral("Remoting");
// Out of descriptors, accepting again at once would only fail again.
constexpr int kAcceptPauseMs = 1000;

QString addressKey(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    return (mapped ? QHostAddress(v4) : peer).toString();
}

// Tells the peer why, without waiting for its hello, and lets the socket go.
void refuseAtOnce(QTcpSocket *socket, const ComError &why)
{
    socket->write(encodeFrame(errorBody(QStringLiteral("refused"), why)));
    socket->flush();
    socket->close();
    socket->deleteLater();
}

} // namespace

Listener::Listener(QString className, RemoteCheck remoteAllowed, QObject *parent)
    : QObject(parent), m_className(std::move(className)), m_remoteAllowed(std::move(remoteAllowed))
{
    m_server.setMaxPendingConnections(64);
    connect(&m_server, &QTcpServer::newConnection, this, &Listener::onNewConnection);
    connect(&m_server, &QTcpServer::acceptError, this, &Listener::onAcceptError);
}

void Listener::listen(const QHostAddress &address, quint16 port)
{
    if (m_server.isListening())
        m_server.close();
    if (!m_server.listen(address, port))
        throw ComError(m_server.serverError() == QAbstractSocket::AddressInUseError
                           ? long(ServerUnavailable)
                           : long(CallFailed),
                       kSource,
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

QString Listener::overCap(const QString &peer) const
{
    if (m_caps.total > 0 && m_total >= m_caps.total)
        return QStringLiteral("%1 serves as many connections as it can take now").arg(m_className);
    if (m_caps.perPeer > 0 && m_perPeer.value(peer) >= m_caps.perPeer)
        return QStringLiteral("%1 serves as many connections from %2 as it takes")
            .arg(m_className, peer);
    return QString();
}

void Listener::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        const QString key = addressKey(peer);
        const QString full = overCap(key);
        if (!full.isEmpty()) {
            qCInfo(lcRemoting).noquote() << "connection from" << key << "refused:" << full;
            refuseAtOnce(socket, ComError(ServerUnavailable, kSource, full));
            continue;
        }
        std::optional<ComError> refusal;
        if (!isThisMachine(peer) && !(m_remoteAllowed && m_remoteAllowed(peer)))
            refusal = ComError(PermissionDenied, kSource,
                               QStringLiteral("%1 does not accept calls from other machines now")
                                   .arg(m_className));
        Channel *c = Channel::accept(socket, m_className, std::move(refusal), this);
        ++m_total;
        ++m_perPeer[key];
        connect(c, &Channel::opened, this, [this, c] { emit channelOpened(c); });
        connect(c, &Channel::closed, this, [this, key] {
            --m_total;
            if (--m_perPeer[key] <= 0)
                m_perPeer.remove(key);
        });
        connect(c, &Channel::closed, c, &QObject::deleteLater);
    }
}

void Listener::onAcceptError(QAbstractSocket::SocketError)
{
    qCWarning(lcRemoting).noquote()
        << "cannot accept a connection for" << m_className << ":" << m_server.errorString()
        << "- pausing for" << kAcceptPauseMs << "ms";
    m_server.pauseAccepting();
    QTimer::singleShot(kAcceptPauseMs, this, [this] { m_server.resumeAccepting(); });
}

} // namespace platform::remoting
