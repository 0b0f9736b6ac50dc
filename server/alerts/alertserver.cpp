#include "server/alerts/alertserver.h"

#include "platform/remoting/channel.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertconnection.h"
#include "server/alerts/classregistration.h"

namespace klaxo {

AlertServer::AlertServer(std::shared_ptr<platform::db::Database> db, QObject *parent)
    : QObject(parent), m_sessions(std::move(db)), m_listener(progId(), [](const QHostAddress &) {
          return registration::remoteActivationAllowed();
      })
{
    connect(&m_listener, &platform::remoting::Listener::channelOpened, this,
            [this](platform::remoting::Channel *channel) {
                new AlertConnection(channel, m_table, m_sessions);
                ++m_objects;
                connect(channel, &platform::remoting::Channel::closed, this, [this] {
                    if (--m_objects == 0)
                        emit lastObjectReleased();
                });
            });
}

AlertServer::~AlertServer() = default;

void AlertServer::listen(quint16 port)
{
    m_listener.listen(QHostAddress::Any, port);
}

} // namespace klaxo
