#pragma once

#include "platform/remoting/listener.h"
#include "server/alerts/callbacktable.h"
#include "server/alerts/sessioncheck.h"

#include <QObject>
#include <memory>

namespace platform::db {
class Database;
}

namespace klaxo {

// The alert server process's service: one listener for "Klaxo.CMyClass" on
// every interface, one object per connection, one callback table for all.
// Other machines get in only while the class key allows remote activation.
class AlertServer : public QObject
{
    Q_OBJECT

public:
    explicit AlertServer(std::shared_ptr<platform::db::Database> db, QObject *parent = nullptr);
    ~AlertServer() override;

    // Throws ComError when the port cannot be had.
    void listen(quint16 port);
    quint16 port() const { return m_listener.port(); }

signals:
    // The last object of the process was released: the process may end.
    void lastObjectReleased();

private:
    CallBackTable m_table;
    SessionCheck m_sessions;
    platform::remoting::Listener m_listener;
    int m_objects = 0;
};

} // namespace klaxo
