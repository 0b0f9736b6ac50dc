#include "server/alerts/alertserver.h"

#include "platform/remoting/channel.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertconnection.h"
#include "server/alerts/classregistration.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAlerts)

namespace klaxo {

namespace {
constexpr int kRemoteWatchMs = 2000;
}

AlertServer::AlertServer(std::shared_ptr<platform::db::Database> db, const QString &holderToken,
                         AlertLimits limits, QObject *parent)
    : QObject(parent), m_limits(limits), m_sessions(std::move(db), holderToken),
      m_listener(progId(),
                 [](const QHostAddress &) { return registration::remoteActivationAllowed(); })
{
    m_listener.setCaps({m_limits.maxConnections, m_limits.maxPerPeer});
    connect(&m_listener, &platform::remoting::Listener::channelOpened, this,
            [this](platform::remoting::Channel *channel) {
                new AlertConnection(channel, m_table, m_sessions, m_limits.idleMs,
                                    m_limits.firstCallMs);
                ++m_objects;
                connect(channel, &platform::remoting::Channel::closed, this, [this] {
                    if (--m_objects == 0)
                        emit lastObjectReleased();
                });
            });
    connect(&m_remoteWatch, &QTimer::timeout, this, &AlertServer::followRemoteActivation);
}

AlertServer::~AlertServer() = default;

void AlertServer::listen(quint16 port)
{
    m_remote = registration::remoteActivationAllowed();
    m_listener.listen(m_remote ? QHostAddress::Any : QHostAddress::LocalHost, port);
    m_port = m_listener.port();
    m_remoteWatch.start(kRemoteWatchMs);
}

void AlertServer::followRemoteActivation()
{
    const bool allowed = registration::remoteActivationAllowed();
    if (allowed == m_remote)
        return;
    try {
        m_listener.listen(allowed ? QHostAddress::Any : QHostAddress::LocalHost, m_port);
        m_remote = allowed;
        qCInfo(lcAlerts).noquote()
            << "listening on" << (allowed ? "every interface" : "the loopback interface") << "port"
            << m_port;
    } catch (const platform::ComError &e) {
        // Tried again at the next look.
        qCWarning(lcAlerts).noquote() << e.description();
    }
}

} // namespace klaxo
