#include "platform/remoting/locallistener.h"

#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/localpeer.h"
#include "platform/remoting/protocol.h"

#include <QLocalSocket>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRemoting)

namespace platform::remoting {

namespace {
const QString kSource = QStringLiteral("Remoting");
}

LocalListener::LocalListener(QString className, QObject *parent)
    : QObject(parent), m_className(std::move(className))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LocalListener::onNewConnection);
}

void LocalListener::listen(const QString &socketPath)
{
    if (m_server.isListening())
        m_server.close();
    QLocalServer::removeServer(socketPath);
    if (!m_server.listen(socketPath))
        throw ComError(CallFailed, kSource,
                       QStringLiteral("Cannot listen on %1 for %2: %3")
                           .arg(socketPath, m_className, m_server.errorString()));
}

void LocalListener::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        const std::optional<LocalPeer> peer = localPeerOf(socket->socketDescriptor());
        std::optional<ComError> refusal;
        if (!peer || !peer->isThisUser()) {
            qCInfo(lcRemoting).noquote()
                << "local connection for" << m_className << "refused: user"
                << (peer ? QString::number(peer->uid) : QStringLiteral("unknown"));
            refusal = ComError(
                PermissionDenied, kSource,
                QStringLiteral("%1 serves the processes of its own user only").arg(m_className));
        }
        Channel *c = Channel::accept(socket, m_className, std::move(refusal), this);
        if (peer)
            c->m_peerPid = peer->pid;
        ++m_total;
        connect(c, &Channel::opened, this, [this, c] { emit channelOpened(c); });
        connect(c, &Channel::closed, this, [this] { --m_total; });
        connect(c, &Channel::closed, c, &QObject::deleteLater);
    }
}

} // namespace platform::remoting
