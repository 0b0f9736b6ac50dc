#pragma once

#include <QString>

namespace pendrel {
class Message;
}

namespace browserdecisions {

// The subject prefix of a reply by the composed message's action: "RE:" for
// 0, reply and reply to all, "FWD:" for forward, "XLD:<thread id>:" for an
// escalation, nothing otherwise.
QString subjectPrefix(qint32 action, qint32 threadId);

// Turns `reply`, already prepared for the composed action (its body is the
// quote), into the reply of one conversation: the prefix ahead of its subject,
// the composed text, CR LF and the quote as its body, the composed Cc, Bcc and
// attachments, and its sender as its recipient.
void fillConversationReply(pendrel::Message &reply, pendrel::Message &composed);

// After reply `done` of `total`: done x 100 / total.
QString multiReplyPercent(int done, int total);

} // namespace browserdecisions
