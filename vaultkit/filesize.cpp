#include "vaultkit/filesize.h"

namespace vaultkit {

QString megabytes(qint64 bytes)
{
    constexpr qint64 Mega = 1000000;
    QString text = QString::number(bytes / Mega);
    QString fraction = QStringLiteral("%1").arg(bytes % Mega, 6, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

} // namespace vaultkit
