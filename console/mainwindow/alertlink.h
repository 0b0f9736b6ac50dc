#pragma once

#include <QString>
#include <memory>

namespace common {
class ICallBack;
}
namespace klaxo {
class CMyClassProxy;
}
namespace platform::db {
class Database;
}

namespace wardell {

// The console's registration with the alert server: the server object
// ("Klaxo.CMyClass", on the machine of `tSettings` row 2) and the console's
// callback object `AdminClient`, registered under the administrator's user
// id with the administrator's log-on session. The console handles neither
// of its callback events.
class AlertLink
{
public:
    AlertLink();
    ~AlertLink();

    // Registers; false (and no server reference) on any failure, which is
    // only logged: the console works on without alerts.
    bool CreateAlert(platform::db::Database &db, qint32 userId, const QString &sessionId);
    // Takes the registration back (ClientClose) and lets go of the server.
    // Failures are logged only: the server may already be gone.
    void release();
    bool registered() const { return m_server != nullptr; }
    // Asks the alert server to close the client of that user. Throws the
    // alert server's ComError (5001 to 5004) when it could not reach it.
    void StarClose(qint32 userId);

private:
    std::unique_ptr<klaxo::CMyClassProxy> m_server;
    std::unique_ptr<common::ICallBack> m_adminClient;
    qint32 m_userId = 0;
};

} // namespace wardell
