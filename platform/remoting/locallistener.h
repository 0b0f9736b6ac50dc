#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace platform::remoting {

class Channel;

// The server program's side over a local socket: accepts connections for one
// class from processes of this user only; any other peer is refused before
// its hello. The socket is made for its owner alone.
class LocalListener : public QObject
{
    Q_OBJECT

public:
    explicit LocalListener(QString className, QObject *parent = nullptr);

    // Throws ComError when the socket cannot be made. A socket file left by a
    // server that has ended is replaced; callers make sure no live one holds it.
    void listen(const QString &socketPath);
    QString socketPath() const { return m_server.fullServerName(); }
    int connectionCount() const { return m_total; }

signals:
    // The channel belongs to the listener and is released after it closes.
    void channelOpened(platform::remoting::Channel *channel);

private:
    void onNewConnection();

    QString m_className;
    QLocalServer m_server;
    int m_total = 0;
};

} // namespace platform::remoting
