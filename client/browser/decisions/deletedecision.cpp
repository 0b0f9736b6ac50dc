#include "client/browser/decisions/deletedecision.h"

#include "client/browser/decisions/browserstrings.h"
#include "client/browser/decisions/multireply.h"
#include "client/core/changebatch.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "client/core/progresspercent.h"

namespace browserdecisions {

namespace {

constexpr int IconInformation = 2;
constexpr int IconCritical = 10;

} // namespace

bool folderForcesPermanent(const QString &currentFolderKey)
{
    const QString upper = currentFolderKey.toUpper();
    return upper == QLatin1String("DELETED") || upper == QLatin1String("OUTBOX");
}

DeleteDecision decideDelete(bool allowDelete, bool hasSelection, const QString &currentFolderKey,
                            bool permanentAsked)
{
    DeleteDecision d;
    if (!allowDelete) {
        d.error = 10001;
        d.errorText = browserString(1015);
        return d;
    }
    if (!hasSelection) {
        d.error = 10002;
        d.errorText = browserString(1016);
        return d;
    }
    d.permanent = permanentAsked || folderForcesPermanent(currentFolderKey);
    if (d.permanent) {
        d.deleteType = pendrel::dmcPermanent;
        d.question = browserString(1031);
        d.icon = IconCritical;
    } else {
        d.deleteType = pendrel::dmcMark;
        d.question = browserString(1029);
        d.icon = IconInformation;
    }
    return d;
}

bool permanentByShift(int shift)
{
    return shift == 1;
}

int deleteProgressMaximum(int rows)
{
    return rows + 1;
}

int deleteProgressValue(int maximum, int position)
{
    return maximum - position;
}

QString deleteProgressPercent(int maximum, int position)
{
    return pendrel::progressPercent(deleteProgressValue(maximum, position), maximum);
}

bool deleteConversation(pendrel::ChangeBatch &batch, pendrel::MessageThread &thread,
                        const DeleteDecision &decision, const QString &currentFolderKey,
                        qint32 ownerId)
{
    if (decision.permanent && folderForcesPermanent(currentFolderKey))
        return batch.DeleteFolderRows(thread, currentFolderKey, ownerId);
    return batch.Delete(thread, decision.deleteType);
}

} // namespace browserdecisions
