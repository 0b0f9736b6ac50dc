#include "client/browser/decisions/multireply.h"

#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "client/core/progresspercent.h"

namespace browserdecisions {

QString subjectPrefix(qint32 action, qint32 threadId)
{
    switch (action) {
    case 0:
    case pendrel::atcReply:
    case pendrel::atcReplyToAll:
        return pendrel::ClientTexts::Reply;
    case pendrel::atcForward:
        return pendrel::ClientTexts::Forward;
    case pendrel::atcEscalate:
        return pendrel::ClientTexts::Escalate + QString::number(threadId) + QLatin1Char(':');
    default:
        return QString();
    }
}

void fillConversationReply(pendrel::Message &reply, pendrel::Message &composed)
{
    reply.setSubject(subjectPrefix(composed.Action(), reply.ThreadId()) + reply.Subject());
    reply.setBody(composed.Body() + QStringLiteral("\r\n") + reply.Body());
    reply.setCc(composed.Cc());
    reply.setBcc(composed.Bcc());
    reply.SetAttachments(composed.sharedAttachments());
    reply.setToo(reply.From());
}

QString multiReplyPercent(int done, int total)
{
    return pendrel::progressPercent(done, total);
}

} // namespace browserdecisions
