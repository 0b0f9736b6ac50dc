#include "client/core/messagethread.h"

#include "client/core/application.h"
#include "client/core/attachmentfolders.h"
#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/clienttrap.h"
#include "client/core/fetchedvalues.h"
#include "client/core/folderfetch.h"
#include "client/core/listcount.h"
#include "client/core/message.h"
#include "client/core/messageloader.h"
#include "client/core/threadremoval.h"
#include "platform/db/transaction.h"
#include "server/thread/cls_thread.h"
#include "user/users.h"

namespace pendrel {

using platform::db::Database;
using platform::db::Transaction;

namespace {

void requireDeleteRight()
{
    const auto user = currentUser();
    if (!user)
        throw errors::make(errors::ObjectNotSet, QStringLiteral("No user is logged on"));
    if (!user->AllowDelete)
        throw errors::make(errors::NoDeletePermission, ClientTexts::NoDeletePermission);
}

// The attachment folders of the thread's stored mails, by their direction.
QStringList foldersOfThread(Database &db, qint32 threadId)
{
    QStringList folders;
    for (const auto &row :
         db.query(QStringLiteral("SELECT nMsgId, nDirection FROM tMessages WHERE nThreadId = ?"),
                  {threadId}))
        folders << AttachmentFolders::folderOf(client().AttachmentsRoot,
                                               row.toInt(QStringLiteral("nDirection")) == 2
                                                   ? AttachmentFolders::Sent
                                                   : AttachmentFolders::Received,
                                               row.toInt(QStringLiteral("nMsgId")));
    return folders;
}

} // namespace

MessageThread::MessageThread(QObject *parent) : QObject(parent) {}

MessageThread::~MessageThread() = default;

void MessageThread::OpenMessages(const QString &ViewName, const QVariant &UserID)
{
    Q_UNUSED(ViewName)
    Q_UNUSED(UserID)
    trapped(QStringLiteral("Listing the mails of a thread"), false, [&] {
        const auto user = currentUser();
        FolderRequest request;
        request.name = QStringLiteral("SysView");
        request.direction = 6; // the thread's mails
        request.baseObject = QStringLiteral("Messages");
        request.parameters << QString::number(m_threadId);
        auto rows = fetchFolder(request, user ? user->userid : 0, true);
        if (!rows)
            return false;
        m_messages = std::move(*rows);
        return true;
    });
}

qint32 MessageThread::MessageCount() const
{
    return countOf(m_messages);
}

std::shared_ptr<Message> MessageThread::Messages(const QVariant &Index)
{
    return LoadMessageFromRecordset(m_messages, leadingWholeNumber(Index));
}

bool MessageThread::Delete(qint32 DeleteType)
{
    return trapped(QStringLiteral("Deleting a thread"), false, [&] {
        requireDeleteRight();
        // Thread 0 stands for every mail without a conversation, never for one thread.
        if (m_threadId == 0 || (DeleteType != dmcMark && DeleteType != dmcPermanent))
            return false;
        Database &db = clientConnection();
        QStringList folders;
        Transaction tx(db);
        if (DeleteType == dmcMark) {
            // Queued mails are marked as well: the mail server leaves them unsent.
            for (const char *table : {"tMessages", "tTempOutbox"})
                db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 1 WHERE nThreadId = ?")
                               .arg(QLatin1String(table)),
                           {m_threadId});
        } else {
            folders = foldersOfThread(db, m_threadId);
            db.execute(QStringLiteral("DELETE FROM tMessages WHERE nThreadId = ?"), {m_threadId});
            removeEmptiedThread(db, m_threadId);
        }
        emit Deleted(DeleteType);
        tx.commit();
        AttachmentFolders::removeFolders(folders);
        return true;
    });
}

bool MessageThread::DeleteFolderRows(const QString &Folder, qint32 OwnerId)
{
    return trapped(QStringLiteral("Deleting a thread's mails of a folder"), false, [&] {
        requireDeleteRight();
        const QString folder = Folder.toUpper();
        const bool outbox = folder == QLatin1String("OUTBOX");
        if (m_threadId == 0 || (!outbox && folder != QLatin1String("DELETED")))
            return false;
        Database &db = clientConnection();
        QStringList folders;
        Transaction tx(db);
        if (outbox) {
            for (const auto &row : db.query(QStringLiteral("SELECT nMsgId FROM tTempOutbox WHERE "
                                                           "nThreadId = ? AND nDeleteflag = 0 "
                                                           "AND nOwnerid = ?"),
                                            {m_threadId, OwnerId}))
                folders << AttachmentFolders::folderOf(client().AttachmentsRoot,
                                                       AttachmentFolders::subFolderFor(dtcOUTbox),
                                                       row.toInt(QStringLiteral("nMsgId")));
            db.execute(QStringLiteral("DELETE FROM tTempOutbox WHERE nThreadId = ? AND "
                                      "nDeleteflag = 0 AND nOwnerid = ?"),
                       {m_threadId, OwnerId});
        } else {
            for (const auto &row :
                 db.query(QStringLiteral("SELECT nMsgId, nDirection FROM tMessages WHERE "
                                         "nThreadId = ? AND nDeleteFlag = 1 AND nOwnerid = ?"),
                          {m_threadId, OwnerId}))
                folders << AttachmentFolders::folderOf(client().AttachmentsRoot,
                                                       row.toInt(QStringLiteral("nDirection")) == 2
                                                           ? AttachmentFolders::Sent
                                                           : AttachmentFolders::Received,
                                                       row.toInt(QStringLiteral("nMsgId")));
            db.execute(QStringLiteral("DELETE FROM tMessages WHERE nThreadId = ? AND "
                                      "nDeleteFlag = 1 AND nOwnerid = ?"),
                       {m_threadId, OwnerId});
            if (threadIsEmpty(db, m_threadId))
                removeEmptiedThread(db, m_threadId);
        }
        emit Deleted(dmcPermanent);
        tx.commit();
        AttachmentFolders::removeFolders(folders);
        return true;
    });
}

bool MessageThread::UnDelete()
{
    // Undeleting asks for no right.
    return trapped(QStringLiteral("Undeleting a thread"), false, [&] {
        if (m_threadId == 0)
            return false;
        Database &db = clientConnection();
        Transaction tx(db);
        for (const char *table : {"tMessages", "tTempOutbox"})
            db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 0 WHERE nThreadId = ?")
                           .arg(QLatin1String(table)),
                       {m_threadId});
        tx.commit();
        emit UnDeleted();
        return true;
    });
}

bool MessageThread::CloseThread()
{
    // The close right is stored and edited, but closing does not ask for it.
    return trapped(QStringLiteral("Closing a thread"), false, [&] {
        if (m_threadId == 0)
            return false;
        clientConnection(); // raises when there is none
        thread::Cls_Thread library;
        library.Connect(client().ClientConnection);
        if (!library.CloseThread(m_threadId))
            throw errors::make(errors::ObjectClosed, library.lastError());
        emit Closed();
        return true;
    });
}

bool MessageThread::Save()
{
    return trapped(QStringLiteral("Saving the comment of a thread"), false, [&] {
        Database &db = clientConnection();
        if (!db.queryFirst(QStringLiteral("SELECT nThreadId FROM tThread WHERE nThreadId = ?"),
                           {m_threadId}))
            return false;
        Transaction tx(db);
        // Stored with one blank after the text, as every client writes it.
        db.execute(QStringLiteral("UPDATE tThread SET sComment = ? WHERE nThreadId = ?"),
                   {m_comment + QLatin1Char(' '), m_threadId});
        tx.commit();
        if (Application *app = client().CurrentApplication)
            app->RequeryThreads();
        return true;
    });
}

bool MessageThread::Merge(MessageThread &MergeWith)
{
    return trapped(QStringLiteral("Merging two threads"), false, [&] {
        const qint32 other = MergeWith.ThreadId();
        if (other == m_threadId || other == 0 || m_threadId == 0)
            return false;
        Database &db = clientConnection();
        Transaction tx(db);
        // The other thread's first mail becomes a reply to this thread's newest
        // root mail; without a root the two stay side by side.
        const QVariant root = db.scalar(QStringLiteral("SELECT max(nMsgId) FROM tMessages "
                                                       "WHERE nReferenceMsgId = 0 AND "
                                                       "nThreadId = ?"),
                                        {m_threadId});
        const QVariant first = db.scalar(QStringLiteral("SELECT min(nMsgId) FROM tMessages "
                                                        "WHERE nReferenceMsgId = 0 AND "
                                                        "nThreadId = ?"),
                                         {other});
        if (!root.isNull() && !first.isNull())
            db.execute(QStringLiteral("UPDATE tMessages SET nReferenceMsgId = ? WHERE nMsgId = ?"),
                       {root.toInt(), first.toInt()});
        for (const char *table : {"tMessages", "tTempOutbox"})
            db.execute(QStringLiteral("UPDATE %1 SET nThreadId = ? WHERE nThreadId = ?")
                           .arg(QLatin1String(table)),
                       {m_threadId, other});
        const QString status = m_status > MergeWith.Status() ? m_status : MergeWith.Status();
        db.execute(QStringLiteral("UPDATE tThread SET nStatus = ? WHERE nThreadId = ?"),
                   {status.trimmed().toInt(), m_threadId});
        removeEmptiedThread(db, other);
        tx.commit();
        emit MergeWith.Deleted(dmcPermanent);
        return true;
    });
}

} // namespace pendrel
