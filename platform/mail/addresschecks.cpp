#include "platform/mail/addresschecks.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace platform::mail {

namespace {

bool isLabel(const QString &label)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    return pattern.match(label).hasMatch();
}

bool isIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (part.isEmpty() || part.size() > 3 || !ok || value < 0 || value > 255 ||
            part.contains(QLatin1Char('+')) || part.contains(QLatin1Char('-')))
            return false;
    }
    return true;
}

bool isIpv6(const QString &text)
{
    in6_addr v6{};
    return text.contains(QLatin1Char(':')) &&
           inet_pton(AF_INET6, text.toLatin1().constData(), &v6) == 1;
}

bool isDomainName(const QString &text, int minimumLabels)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QStringList labels = text.split(QLatin1Char('.'));
    if (labels.size() < minimumLabels)
        return false;
    for (const QString &label : labels) {
        if (!isLabel(label))
            return false;
    }
    // Dotted numbers alone are an IPv4 address, never a name.
    static const QRegularExpression numbersAndDots(QStringLiteral("^[0-9.]+$"));
    return !numbersAndDots.match(text).hasMatch();
}

bool isPort(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && !text.startsWith(QLatin1Char('+')) && port >= 1 && port <= 65535;
}

} // namespace

bool isMailAddress(const QString &text)
{
    const QString address = text.trimmed();
    if (address.size() > 254)
        return false;
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 1)
        return false;
    const QString local = address.left(at);
    static const QRegularExpression dotAtom(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
    return local.size() <= 64 && dotAtom.match(local).hasMatch() &&
           isDomainName(address.mid(at + 1), 2);
}

bool isHostName(const QString &text)
{
    const QString host = text.trimmed();
    static const QRegularExpression numbersAndDots(QStringLiteral("^[0-9.]+$"));
    if (numbersAndDots.match(host).hasMatch())
        return isIpv4(host);
    return isIpv6(host) || isDomainName(host, 1);
}

bool isServerAddress(const QString &text, const QString &scheme)
{
    QString rest = text.trimmed();
    const qsizetype schemeEnd = rest.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        const QString given = rest.left(schemeEnd).toLower();
        if (given != scheme && given != scheme + QLatin1Char('s'))
            return false;
        rest = rest.mid(schemeEnd + 3);
        if (rest.endsWith(QLatin1Char('/')))
            rest.chop(1);
    }
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty() && !(after.startsWith(QLatin1Char(':')) && isPort(after.mid(1))))
            return false;
        return isIpv6(rest.mid(1, close - 1));
    }
    if (isIpv6(rest))
        return true;
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        if (!isPort(rest.mid(colon + 1)))
            return false;
        rest.truncate(colon);
    }
    return !rest.isEmpty() && rest == rest.trimmed() && isHostName(rest);
}

} // namespace platform::mail
