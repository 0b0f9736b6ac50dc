#pragma once

#include "platform/remoting/listener.h"
#include "server/alerts/callbacktable.h"
#include "server/alerts/sessioncheck.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace platform::db {
class Database;
}

namespace klaxo {

// How much the alert server takes before it turns connections away.
struct AlertLimits
{
    // A connection with no callback registered is closed after this long
    // without a call; clients register at log-on, so only strays are hit.
    int idleMs = 15 * 60 * 1000;
    // A connection that makes no call with a valid session this long after
    // its hello is closed: peers that only keep a place take none for long.
    int firstCallMs = 30 * 1000;
    int maxConnections = 1000;
    int maxPerPeer = 250;
};

// The alert server process's service: one listener for "Klaxo.CMyClass", one
// object per connection, one callback table for all. It listens on the
// loopback interface only, and on every interface while the class key allows
// remote activation, which it reads again every few seconds.
class AlertServer : public QObject
{
    Q_OBJECT

public:
    // `holderToken`: the credential of the one holder (the mail server) whose
    // connection keeps this process and is never closed for idleness.
    AlertServer(std::shared_ptr<platform::db::Database> db, const QString &holderToken,
                AlertLimits limits, QObject *parent = nullptr);
    ~AlertServer() override;

    // Throws ComError when the port cannot be had.
    void listen(quint16 port);
    quint16 port() const { return m_listener.port(); }
    bool listensForOtherMachines() const { return m_remote; }

signals:
    // The last object of the process was released: the process may end.
    void lastObjectReleased();

private:
    void followRemoteActivation();

    AlertLimits m_limits;
    CallBackTable m_table;
    SessionCheck m_sessions;
    platform::remoting::Listener m_listener;
    int m_objects = 0;
    quint16 m_port = 0;
    bool m_remote = false;
    QTimer m_remoteWatch;
};

} // namespace klaxo
