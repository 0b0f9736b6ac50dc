#include "client/browser/decisions/openaction.h"

#include "client/core/pendrelconstants.h"

namespace browserdecisions {

qint32 listOpenAction(const QString &folderSet, const QString &selectedNodeKey, bool allowReply)
{
    const auto is = [](const QString &a, const char *b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is(folderSet, "Views") && (is(selectedNodeKey, "Outbox") || is(selectedNodeKey, "Sent") ||
                                   is(selectedNodeKey, "Deleted")))
        return pendrel::atcRead;
    if (is(folderSet, "Users") && !allowReply)
        return pendrel::atcRead;
    return pendrel::atcReply;
}

} // namespace browserdecisions
