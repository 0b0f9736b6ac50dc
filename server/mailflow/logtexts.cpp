#include "server/mailflow/logtexts.h"

#include "platform/core/dates.h"

namespace mailflow::logtexts {

namespace {

QString mailId(const QString &uid, int number)
{
    return uid.isEmpty() ? QStringLiteral("message %1").arg(number) : uid;
}

} // namespace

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
    return QStringLiteral("Account \"%1\", POP3 id %2: the files of the mail could not be "
                          "written (%3); the mail is kept whole as \"%4\" : ")
        .arg(account, mailId(uid, number), reason, rawName);
}

QString leftOnServer(const QString &account, const QString &uid, int number, const QString &reason)
{
    return QStringLiteral("Account \"%1\", POP3 id %2: the mail could not be stored (%3); it "
                          "stays on the mail server : ")
        .arg(account, mailId(uid, number), reason);
}

QString notWhole(const QString &account, const QString &uid, int number, const QString &reason)
{
    return QStringLiteral("Account \"%1\", POP3 id %2: the stored mail is not whole (%3); it "
                          "stays on the mail server and is fetched again : ")
        .arg(account, mailId(uid, number), reason);
}

QString accountWaits(const QString &account, WaitReason reason, int polls)
{
    const QString why = reason == WaitReason::StoreFailed
                            ? QStringLiteral("the store failed; the account is fetched again "
                                             "when the attachments folder has more free space, ")
                            : QStringLiteral("no mail of the account could be stored; it is "
                                             "fetched again ");
    return QStringLiteral("Account \"%1\": %2when its settings or the attachments folder "
                          "change, or at the %3th poll from now : ")
        .arg(account, why)
        .arg(polls);
}

QString sweepWaits()
{
    return QStringLiteral("Ownerless folders: waiting for a staging commit still pending ");
}

QString sweepWaited(int seconds)
{
    return QStringLiteral("Ownerless folders: the staging commit ended after %1 s ").arg(seconds);
}

QString sweepPutOff(int seconds)
{
    return QStringLiteral("Ownerless folders: a staging commit still pending after %1 s; the "
                          "folders are left for the next poll ")
        .arg(seconds);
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
