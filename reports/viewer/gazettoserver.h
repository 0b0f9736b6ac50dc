#pragma once

#include "platform/remoting/locallistener.h"

#include <QObject>

namespace platform::remoting {
class Channel;
}

namespace gazetto {

// The viewer program's side of `ZuviGazetto.cGazetto`: one cGazetto object
// for each connection, released when the connection closes. A launch reads
// its rows from the caller's object first, then runs as the class runs it.
class GazettoServer : public QObject
{
    Q_OBJECT

public:
    explicit GazettoServer(QObject *parent = nullptr);
    ~GazettoServer() override;

    // Throws ComError when the socket cannot be made.
    void listen(const QString &socketPath);

    // No object is alive and no frame is open: the program has nothing to keep.
    bool idle() const;

signals:
    // An object was released or a launch ended, and now idle().
    void becameIdle();

private:
    void serve(platform::remoting::Channel *channel);

    platform::remoting::LocalListener m_listener;
};

} // namespace gazetto
