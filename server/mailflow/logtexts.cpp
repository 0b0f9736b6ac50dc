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

QString keptWhole(const QString &account, const QString &uid, int number, const QString &reason,
                  const QString &rawName)
{
    const QString id = uid.isEmpty() ? QStringLiteral("message %1").arg(number) : uid;
    return QStringLiteral("Account \"%1\", POP3 id %2: the files of the mail could not be "
                          "written (%3); the mail is kept whole as \"%4\" : ")
        .arg(account, id, reason, rawName);
}

QString detail(const QString &description)
{
    return QStringLiteral("  ") + description + QStringLiteral(" : ");
}

QString line(const QString &text, const QDateTime &when)
{
    return text + platform::dates::formatMonthFirst(when);
}

} // namespace mailflow::logtexts
