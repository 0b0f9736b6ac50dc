#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace platform::remoting {

class Channel;

// The server program's side: accepts connections for one class and hands on
// each channel once its hello is accepted. Peers on this machine are always
// let in; others only while `remoteAllowed` says so, asked at each connection.
// Past the caps, a new connection is refused at once rather than held.
class Listener : public QObject
{
    Q_OBJECT

public:
    using RemoteCheck = std::function<bool(const QHostAddress &peer)>;

    struct Caps
    {
        int total = 0;   // open connections in all; 0: no cap
        int perPeer = 0; // open connections from one address; 0: no cap
    };

    Listener(QString className, RemoteCheck remoteAllowed, QObject *parent = nullptr);

    void setCaps(Caps caps) { m_caps = caps; }
    // Throws ComError when the port cannot be had. Listening again on another
    // address keeps the connections already open.
    void listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QHostAddress address() const { return m_server.serverAddress(); }
    int connectionCount() const { return m_total; }

    static bool isThisMachine(const QHostAddress &peer);

signals:
    // The channel belongs to the listener and is released after it closes.
    void channelOpened(platform::remoting::Channel *channel);

private:
    void onNewConnection();
    void onAcceptError(QAbstractSocket::SocketError error);
    // The refusal for a connection over a cap, if it is.
    QString overCap(const QString &peer) const;

    QString m_className;
    RemoteCheck m_remoteAllowed;
    Caps m_caps;
    QTcpServer m_server;
    int m_total = 0;
    QHash<QString, int> m_perPeer;
};

} // namespace platform::remoting
