#pragma once

#include "server/transport/composedmail.h"
#include "server/transport/protocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

namespace transport {

// The mail server setting (README) that names the hosts of
// MailTransport::setPlainLogonHosts(), separated by commas.
inline constexpr QLatin1String PlainLogonSettingName{"AllowPlainLogon"};

// The mail server's transport: one POP3 or SMTP session at a time, over
// libcurl. Settings are taken at connect(); every failure is thrown as a
// TransportError whose number the server's reactions depend on.
//
// POP3: connect() logs on and reads the mailbox listing (count and unique
// ids); the numbers stay those of this listing for the whole session, and
// deletions become final only at disconnect(), when the server gets QUIT.
// SMTP: connect() greets and logs on (when told to), send() sends one mail
// on that session.
//
// TLS: "pop3s://" and "smtps://" addresses speak TLS from the start; on a
// plain address the session is upgraded by STARTTLS, and the server's
// certificate is always checked. A server that offers no STARTTLS is refused
// (TlsRequired) before any password crosses, unless it is on the loopback
// interface or named in setPlainLogonHosts().
class MailTransport
{
public:
    MailTransport();
    ~MailTransport();
    MailTransport(const MailTransport &) = delete;
    MailTransport &operator=(const MailTransport &) = delete;

    void setProtocol(Protocol protocol) { m_protocol = protocol; }
    void setHost(const QString &address) { m_host = address; }
    void setUser(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    // Seconds without progress after which an operation fails with TimedOut.
    void setTimeout(int seconds) { m_timeout = seconds; }
    // SMTP only: log on with user and password (POP3 always logs on).
    void setAuthenticate(bool on) { m_authenticate = on; }
    // Hosts (as the address names them, any letter case) that may be logged
    // on to without TLS: old servers, named one by one by an administrator.
    void setPlainLogonHosts(const QStringList &hosts) { m_plainLogonHosts = hosts; }
    // Certificates to trust instead of the system's (tests with a CA of their own).
    void setCaFile(const QString &path) { m_caFile = path; }
    // Called while an operation waits (about once a second and whenever data
    // moves), so the caller can keep its window responsive and call abort().
    void setWaitHandler(std::function<void()> handler) { m_waitHandler = std::move(handler); }

    void connect();
    // Never throws; a POP3 session sends QUIT first.
    void disconnect();
    bool isConnected() const;

    // POP3 (numbers from 1).
    int messageCount() const;
    // The server's unique id of a message (UIDL); empty when it gives none.
    QString uniqueId(int number) const;
    QByteArray retrieve(int number);
    void deleteMessage(int number);

    // SMTP.
    void send(const ComposedMail &mail);

    // Calls the wait handler: for a caller that waits while this transport
    // works on another thread.
    void callWaitHandler() const;

    // Stops the operation under way, which then fails with Aborted, and ends
    // the session. Throws NotConnected when there is no session. The one
    // call that may come from another thread than the operations.
    void abort();

private:
    class Session;

    void requireSession(Protocol protocol, const char *operation) const;
    void endSession();

    Protocol m_protocol = Protocol::Pop3;
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_caFile;
    QStringList m_plainLogonHosts;
    int m_timeout = 120;
    bool m_authenticate = false;
    std::function<void()> m_waitHandler;
    std::unique_ptr<Session> m_session;
    // abort() may come from another thread than the session's operations.
    std::mutex m_sessionLock;
};

} // namespace transport
