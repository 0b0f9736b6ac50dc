#pragma once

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
class Listener : public QObject
{
    Q_OBJECT

public:
    using RemoteCheck = std::function<bool(const QHostAddress &peer)>;

    Listener(QString className, RemoteCheck remoteAllowed, QObject *parent = nullptr);

    // Throws ComError when the port cannot be had.
    void listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }

    static bool isThisMachine(const QHostAddress &peer);

signals:
    // The channel belongs to the listener and is released after it closes.
    void channelOpened(platform::remoting::Channel *channel);

private:
    void onNewConnection();

    QString m_className;
    RemoteCheck m_remoteAllowed;
    QTcpServer m_server;
};

} // namespace platform::remoting
