#pragma once

#include "platform/db/database.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/cmyclassproxy.h"

#include <QProcess>
#include <QStringList>
#include <memory>

namespace testsupport {
class TestDatabase;
}

namespace klaxotest {

// A free port on this machine, as far as one can tell before using it.
quint16 freePort();

// Names the test database in the settings ("DB Path") and a free port in
// tSettings row 2, as a mail server's machine would have them. Needs a
// TempRegistry in the test.
klaxo::AlertServerAddress prepareMachine(testsupport::TestDatabase &t);

// A user with a log-on row; returns the row's session id.
QString logOn(platform::db::Database &db, qint32 userId, bool admin = false);

// The alert server program, running on the test's database for as long as
// this object lives. It holds one object of its own, as the mail server
// does, so the process stays while the test's clients come and go.
class KlaxoProcess
{
public:
    // `environment`: extra variables for the alert server (its limits).
    explicit KlaxoProcess(testsupport::TestDatabase &t,
                          const QProcessEnvironment &environment = QProcessEnvironment());
    ~KlaxoProcess();

    klaxo::AlertServerAddress address() const { return m_address; }
    QProcess &process() { return m_process; }
    // The fixture's own object is still connected.
    bool holding() const { return m_holder && m_holder->isConnected(); }

private:
    klaxo::AlertServerAddress m_address;
    QProcess m_process;
    std::unique_ptr<klaxo::CMyClassProxy> m_holder;
};

// A client in a process of its own (tests/klaxo_peer.cpp).
class Peer
{
public:
    // `exitsWhenClosed`: the client ends after a forced close, as the mail client does.
    Peer(const klaxo::AlertServerAddress &address, const QString &session,
         bool exitsWhenClosed = false);
    ~Peer();

    // Sends one command and waits for its answer: "ok" or "error N text".
    QString command(const QString &line);
    // Sends one command without waiting.
    void send(const QString &line);
    // The answer to a command sent earlier; empty when none came in `ms`.
    QString answer(int ms = 30000);
    // True once the callback event has been printed.
    bool waitForEvent(const QString &event);
    QStringList events() const { return m_events; }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

private:
    void readLines();

    QProcess m_process;
    QStringList m_answers;
    QStringList m_events;
    QByteArray m_partial;
};

} // namespace klaxotest
