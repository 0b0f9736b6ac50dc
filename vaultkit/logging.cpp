#include "vaultkit/logging.h"

Q_LOGGING_CATEGORY(lcVaultkit, "quorvel.vaultkit")

#include "platform/core/printable.h"

#include <QRegularExpression>

namespace vaultkit {

QString logLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return platform::printable(QString(text).replace(breaks, QStringLiteral(" ")));
}

} // namespace vaultkit
