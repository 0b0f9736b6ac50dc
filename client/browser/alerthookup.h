#pragma once

#include "client/browser/core/noticecycle.h"

#include <QObject>
#include <QTimer>

namespace commandbar {
class CommandBar;
}
namespace pendrel {
class Application;
}
namespace mainwindow {
class mdiPendrel;
}

namespace browser {

// The client's side of the alert server: the registration after each log-on
// and the notices its calls lead to. A forced close ends the client without
// deregistering; the alert server has dropped it already.
class AlertHookup : public QObject
{
    Q_OBJECT

public:
    explicit AlertHookup(mainwindow::mdiPendrel &main, QObject *parent = nullptr);

    // Reads the alert server's address from tSettings row 2, reaches it by its
    // identifier and registers a new callback under the user's id and session.
    // A failure disables the status tool "Klaxo" and is logged; nothing is shown.
    bool CreateAlert(pendrel::Application &app);

    const browsercore::NoticeCycle &cycle() const { return m_cycle; }
    QTimer &tmrAssign() { return m_tmrAssign; }
    QTimer &tmrClose() { return m_tmrClose; }

    // The handlers of the callback's events.
    void AlertClient_AfterAssign();
    void AlertClient_AfterClose();

private:
    void schedule(browsercore::NoticeCycle::Notice kind, QTimer &timer);
    void showDue();

    mainwindow::mdiPendrel &m_main;
    browsercore::NoticeCycle m_cycle;
    QTimer m_tmrAssign;
    QTimer m_tmrClose;
};

// A host name or an address, nothing a command line or a path could take.
bool isHostName(const QString &host);

} // namespace browser
