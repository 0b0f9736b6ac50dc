#include "server/transport/serveraddress.h"

#include "server/transport/transporterror.h"

#include <QUrl>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace transport {

namespace {

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("pop3"))
        return 110;
    if (scheme == QLatin1String("pop3s"))
        return 995;
    if (scheme == QLatin1String("smtp"))
        return 25;
    return 465; // smtps
}

QString protocolName(Protocol protocol)
{
    return protocol == Protocol::Pop3 ? QStringLiteral("POP3") : QStringLiteral("SMTP");
}

[[noreturn]] void refuse(const QString &text, Protocol protocol, const QString &why)
{
    throw TransportError(errors::HostNotFound,
                         QStringLiteral("\"%1\" is not a %2 server address: %3")
                             .arg(text, protocolName(protocol), why));
}

} // namespace

ServerAddress ServerAddress::parse(const QString &text, Protocol protocol)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw TransportError(
            errors::HostNotFound,
            QStringLiteral("No %1 server is set for the account.").arg(protocolName(protocol)));
    const QString plain =
        protocol == Protocol::Pop3 ? QStringLiteral("pop3") : QStringLiteral("smtp");
    const QString withScheme =
        trimmed.contains(QLatin1String("://")) ? trimmed : plain + QLatin1String("://") + trimmed;
    const QUrl url(withScheme, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        refuse(trimmed, protocol, QStringLiteral("no host name"));
    const QString scheme = url.scheme().toLower();
    if (scheme != plain && scheme != plain + QLatin1Char('s'))
        refuse(trimmed, protocol, QStringLiteral("the scheme must be %1:// or %1s://").arg(plain));
    if (!url.userInfo().isEmpty() || (!url.path().isEmpty() && url.path() != QLatin1String("/")) ||
        url.hasQuery() || url.hasFragment())
        refuse(trimmed, protocol, QStringLiteral("only a host and a port may be given"));

    ServerAddress a;
    a.m_scheme = scheme;
    a.m_host = url.host();
    a.m_port = url.port(defaultPort(scheme));
    if (a.m_port < 1 || a.m_port > 65535)
        refuse(trimmed, protocol, QStringLiteral("the port is out of range"));
    return a;
}

bool ServerAddress::isLoopback() const
{
    const QString host = m_host.toLower();
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.toLatin1().constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.toLatin1().constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

QString ServerAddress::url() const
{
    const QString host =
        m_host.contains(QLatin1Char(':')) ? QLatin1Char('[') + m_host + QLatin1Char(']') : m_host;
    return QStringLiteral("%1://%2:%3/").arg(m_scheme, host).arg(m_port);
}

} // namespace transport
