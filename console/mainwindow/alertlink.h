#pragma once

#include <QString>
#include <memory>

namespace common {
class ICallBack;
}
namespace klaxo {
class AlertRegistration;
}
namespace platform::db {
class Database;
}

namespace wardell {

// The console's registration with the alert server: the server object
// ("Klaxo.CMyClass", on the machine of `tSettings` row 2) and the console's
// callback object `AdminClient`, registered under the administrator's user
// id with the administrator's log-on session. The console handles neither
// of its callback events. A registration that fails or drops is tried again,
// the server's place read afresh each time (a restarted server may listen on
// another port).
class AlertLink
{
public:
    AlertLink();
    ~AlertLink();

    // Registers, and keeps trying while it cannot: failures are only logged,
    // the console works on without alerts meanwhile. True when registered now.
    bool CreateAlert(std::shared_ptr<platform::db::Database> db, qint32 userId,
                     const QString &sessionId);
    // Takes the registration back (ClientClose) and lets go of the server.
    // Failures are logged only: the server may already be gone.
    void release();
    bool registered() const;
    // Signals each change of the registration's state.
    klaxo::AlertRegistration &registration() { return *m_registration; }
    // Asks the alert server to close the client of that user. Throws the
    // alert server's ComError (5001 to 5004) when it could not reach it.
    void StarClose(qint32 userId);

private:
    std::unique_ptr<klaxo::AlertRegistration> m_registration;
    std::unique_ptr<common::ICallBack> m_adminClient;
    qint32 m_userId = 0;
};

} // namespace wardell
