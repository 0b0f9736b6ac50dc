#include "server/mailflow/ackpolicy.h"

#include "platform/mail/mailaddress.h"
#include "server/transport/receivedmail.h"

namespace mailflow {

namespace {

// A header's value up to its first parameter, trimmed and in lower case.
QString keyword(const transport::ReceivedMail &mail, const char *header)
{
    return mail.header(QString::fromLatin1(header))
        .section(QLatin1Char(';'), 0, 0)
        .trimmed()
        .toLower();
}

} // namespace

bool mayAcknowledge(const transport::ReceivedMail &mail, const QStringList &ownAddresses)
{
    const QString autoSubmitted = keyword(mail, "Auto-Submitted");
    if (!autoSubmitted.isEmpty() && autoSubmitted != QLatin1String("no"))
        return false;
    const QString precedence = keyword(mail, "Precedence");
    if (precedence == QLatin1String("bulk") || precedence == QLatin1String("list") ||
        precedence == QLatin1String("junk"))
        return false;
    if (!mail.header(QStringLiteral("List-Id")).isEmpty())
        return false;

    const QStringList senders = platform::mail::entriesOf(mail.from);
    const QString sender =
        senders.isEmpty() ? QString() : platform::mail::addressKey(senders.first());
    if (sender.isEmpty())
        return false;
    const QString local = sender.section(QLatin1Char('@'), 0, 0);
    if (local == QLatin1String("mailer-daemon") || local == QLatin1String("postmaster"))
        return false;
    for (const QString &own : ownAddresses) {
        if (platform::mail::sameAddress(own, sender))
            return false;
    }
    return true;
}

} // namespace mailflow
