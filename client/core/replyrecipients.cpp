#include "client/core/replyrecipients.h"

#include "platform/mail/mailaddress.h"

#include <QSet>

namespace pendrel {

namespace {

QString joined(const QStringList &entries)
{
    return entries.join(QStringLiteral("; "));
}

} // namespace

ReplyRecipients replyAllRecipients(const QString &from, const QString &to, const QString &cc,
                                   const QStringList &ownAddresses)
{
    QSet<QString> seen;
    for (const QString &own : ownAddresses)
        seen.insert(platform::mail::addressKey(own));
    seen.remove(QString());

    QStringList toEntries;
    const QString sender = from.trimmed();
    if (!sender.isEmpty()) {
        toEntries << sender;
        seen.insert(platform::mail::addressKey(sender));
    }
    const auto others = [&seen](const QString &list) {
        QStringList kept;
        for (const QString &entry : platform::mail::entriesOf(list)) {
            const QString key = platform::mail::addressKey(entry);
            if (key.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            kept << entry;
        }
        return kept;
    };
    toEntries << others(to);
    const QStringList ccEntries = others(cc);
    return ReplyRecipients{joined(toEntries), joined(ccEntries)};
}

} // namespace pendrel
