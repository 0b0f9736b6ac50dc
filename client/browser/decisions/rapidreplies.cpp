#include "client/browser/decisions/rapidreplies.h"

namespace browserdecisions {

QList<RapidReplyTool> rapidReplyTools(const QList<ReplyTemplateEntry> &templates)
{
    QList<RapidReplyTool> tools;
    const int n = int(templates.size());
    for (int i = 1; i <= n; ++i) {
        const ReplyTemplateEntry &t = templates.at(i - 1);
        tools << RapidReplyTool{1000 + i,
                                QStringLiteral("RapidReply") + QString::number(t.id),
                                i,
                                t.name,
                                QStringLiteral("RapidReply"),
                                QStringLiteral("miARapidReply")};
    }
    return tools;
}

} // namespace browserdecisions
