#include "client/core/threadstore.h"

#include "client/core/attachmentfolders.h"
#include "client/core/changebatch.h"
#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "client/core/threadremoval.h"
#include "platform/db/database.h"
#include "user/users.h"

#include <QPointer>

namespace pendrel {

using platform::db::Database;

namespace {

void requireDeleteRight()
{
    const auto user = currentUser();
    if (!user)
        throw errors::make(errors::ObjectNotSet, QStringLiteral("No user is logged on"));
    if (!user->AllowDelete)
        throw errors::make(errors::NoDeletePermission, ClientTexts::NoDeletePermission);
}

// The attachment folders of the stored mails that `where` picks, by their direction.
QStringList storedFolders(Database &db, const QString &where, const QVariantList &params)
{
    QStringList folders;
    for (const auto &row : db.query(
             QStringLiteral("SELECT nMsgId, nDirection FROM tMessages WHERE ") + where, params))
        folders << AttachmentFolders::folderOf(client().AttachmentsRoot,
                                               row.toInt(QStringLiteral("nDirection")) == 2
                                                   ? AttachmentFolders::Sent
                                                   : AttachmentFolders::Received,
                                               row.toInt(QStringLiteral("nMsgId")));
    return folders;
}

void raiseDeleted(MessageThread &t, qint32 DeleteType, ChangeEffects &after)
{
    after.raisedInside << [p = QPointer<MessageThread>(&t), DeleteType] {
        if (p)
            emit p->Deleted(DeleteType);
    };
}

} // namespace

bool ThreadStore::removeRows(Database &db, MessageThread &t, qint32 DeleteType,
                             ChangeEffects &after)
{
    requireDeleteRight();
    const qint32 thread = t.ThreadId();
    // Thread 0 stands for every mail without a conversation, never for one thread.
    if (thread == 0 || (DeleteType != dmcMark && DeleteType != dmcPermanent))
        return false;
    if (DeleteType == dmcMark) {
        // Queued mails are marked as well: the mail server leaves them unsent.
        for (const char *table : {"tMessages", "tTempOutbox"})
            db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 1 WHERE nThreadId = ?")
                           .arg(QLatin1String(table)),
                       {thread});
    } else {
        after.folders << storedFolders(db, QStringLiteral("nThreadId = ?"), {thread});
        db.execute(QStringLiteral("DELETE FROM tMessages WHERE nThreadId = ?"), {thread});
        removeEmptiedThread(db, thread);
    }
    raiseDeleted(t, DeleteType, after);
    return true;
}

bool ThreadStore::removeFolderRows(Database &db, MessageThread &t, const QString &Folder,
                                   qint32 OwnerId, ChangeEffects &after)
{
    requireDeleteRight();
    const qint32 thread = t.ThreadId();
    const QString folder = Folder.toUpper();
    const bool outbox = folder == QLatin1String("OUTBOX");
    if (thread == 0 || (!outbox && folder != QLatin1String("DELETED")))
        return false;
    if (outbox) {
        for (const auto &row : db.query(QStringLiteral("SELECT nMsgId FROM tTempOutbox WHERE "
                                                       "nThreadId = ? AND nDeleteflag = 0 "
                                                       "AND nOwnerid = ?"),
                                        {thread, OwnerId}))
            after.folders << AttachmentFolders::folderOf(client().AttachmentsRoot,
                                                         AttachmentFolders::subFolderFor(dtcOUTbox),
                                                         row.toInt(QStringLiteral("nMsgId")));
        db.execute(QStringLiteral("DELETE FROM tTempOutbox WHERE nThreadId = ? AND "
                                  "nDeleteflag = 0 AND nOwnerid = ?"),
                   {thread, OwnerId});
    } else {
        after.folders << storedFolders(
            db, QStringLiteral("nThreadId = ? AND nDeleteFlag = 1 AND nOwnerid = ?"),
            {thread, OwnerId});
        db.execute(QStringLiteral("DELETE FROM tMessages WHERE nThreadId = ? AND "
                                  "nDeleteFlag = 1 AND nOwnerid = ?"),
                   {thread, OwnerId});
        if (threadIsEmpty(db, thread))
            removeEmptiedThread(db, thread);
    }
    raiseDeleted(t, dmcPermanent, after);
    return true;
}

bool ThreadStore::undeleteRows(Database &db, MessageThread &t, ChangeEffects &after)
{
    const qint32 thread = t.ThreadId();
    if (thread == 0)
        return false;
    for (const char *table : {"tMessages", "tTempOutbox"})
        db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 0 WHERE nThreadId = ?")
                       .arg(QLatin1String(table)),
                   {thread});
    after.raisedAfter << [p = QPointer<MessageThread>(&t)] {
        if (p)
            emit p->UnDeleted();
    };
    return true;
}

} // namespace pendrel
