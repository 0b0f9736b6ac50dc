#pragma once

#include "client/browser/decisions/noticecycle.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace klaxo {
class AlertRegistration;
}
namespace commandbar {
class CommandBar;
}
namespace pendrel {
class Application;
class MainFrame;
} // namespace pendrel

namespace browser {

// The client's side of the alert server: the registration after each log-on
// and the notices its calls lead to. A forced close ends the client without
// deregistering; the alert server has dropped it already. A registration
// that fails or drops (the alert server restarted) is tried again by itself.
class AlertHookup : public QObject
{
    Q_OBJECT

public:
    explicit AlertHookup(pendrel::MainFrame &main, QObject *parent = nullptr);
    ~AlertHookup() override;

    // Reads the alert server's address from tSettings row 2, reaches it by its
    // identifier and registers a new callback under the user's id and session.
    // A failure disables the status tool "Klaxo" and is logged; nothing is shown,
    // and the registration is tried again. "Klaxo" is enabled while registered.
    // True when registered now.
    bool CreateAlert(pendrel::Application &app);

    klaxo::AlertRegistration &registration() { return *m_registration; }

    const browserdecisions::NoticeCycle &cycle() const { return m_cycle; }
    QTimer &tmrAssign() { return m_tmrAssign; }
    QTimer &tmrClose() { return m_tmrClose; }

    // The handlers of the callback's events.
    void AlertClient_AfterAssign();
    void AlertClient_AfterClose();

private:
    void schedule(browserdecisions::NoticeCycle::Notice kind, QTimer &timer);
    void showDue();

    void registeredChanged(bool registered);
    void stopLater();

    pendrel::MainFrame &m_main;
    pendrel::Application *m_app = nullptr;
    const void *m_held = nullptr; // the server last handed to the application
    int m_logOn = 0;
    std::unique_ptr<klaxo::AlertRegistration> m_registration;
    browserdecisions::NoticeCycle m_cycle;
    QTimer m_tmrAssign;
    QTimer m_tmrClose;
};

// A host name or an address, nothing a command line or a path could take.
bool isHostName(const QString &host);

} // namespace browser
