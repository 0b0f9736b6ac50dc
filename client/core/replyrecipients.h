#pragma once

#include <QString>
#include <QStringList>

namespace pendrel {

struct ReplyRecipients
{
    QString to;
    QString cc;
};

// Who a reply to all goes to: the sender and the original To recipients in
// To, the original Cc recipients in Cc, each address once and none of
// `ownAddresses` (the team's own mailboxes). The sender is always kept.
ReplyRecipients replyAllRecipients(const QString &from, const QString &to, const QString &cc,
                                   const QStringList &ownAddresses);

} // namespace pendrel
