#include "server/mailflow/logtexts.h"

#include "platform/core/dates.h"

namespace mailflow::logtexts {

QString outboxEmpty()
{
    return QStringLiteral(" OutBox Empty  : ");
}

QString timedOut()
{
    return QStringLiteral("Connection Timed out ");
}

QString internalError()
{
    return QStringLiteral("Internal error: ");
}

QString unexpectedResponse()
{
    return QStringLiteral("Unexpected server response ");
}

QString reconnecting()
{
    return QStringLiteral("Reconnecting to mail server : ");
}

QString disconnectedWhileReconnecting()
{
    return QStringLiteral("Disconnected while Reconnecting to mail server : ");
}

QString serverBusy()
{
    return QStringLiteral("mail server busy : ");
}

QString noRecordsToPop()
{
    return QStringLiteral("No records to pop ");
}

QString line(const QString &text, const QDateTime &when)
{
    return text + platform::dates::formatMonthFirst(when);
}

} // namespace mailflow::logtexts
