#pragma once

#include "server/transport/protocol.h"

#include <QString>

namespace transport {

// Where a mail account's server is, from the text an administrator typed:
// "host" or "host:port" speaks the plain protocol (POP3 on 110, SMTP on 25,
// both upgraded by STARTTLS when the server offers it); "pop3s://host" and
// "smtps://host" speak implicit TLS (995, 465); "pop3://host:1100" or
// "smtp://host:587" choose another port.
class ServerAddress
{
public:
    // Throws TransportError(HostNotFound) for an empty text, a scheme of the
    // other protocol or of none we speak, or a port out of range.
    static ServerAddress parse(const QString &text, Protocol protocol);

    const QString &scheme() const { return m_scheme; }
    const QString &host() const { return m_host; }
    int port() const { return m_port; }
    bool implicitTls() const { return m_scheme.endsWith(QLatin1Char('s')); }
    // The host is this machine's loopback interface: "localhost", 127.0.0.0/8 or ::1.
    bool isLoopback() const;
    // The URL of the server itself, "scheme://host:port/" (IPv6 in brackets).
    QString url() const;

private:
    QString m_scheme;
    QString m_host;
    int m_port = 0;
};

} // namespace transport
