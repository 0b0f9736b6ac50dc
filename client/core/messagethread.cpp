#include "client/core/messagethread.h"

#include "client/core/application.h"
#include "client/core/changebatch.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/fetchedvalues.h"
#include "client/core/folderfetch.h"
#include "client/core/listcount.h"
#include "client/core/message.h"
#include "client/core/messageloader.h"
#include "client/core/threadremoval.h"
#include "platform/db/threadrowlocks.h"
#include "platform/db/transaction.h"
#include "server/thread/cls_thread.h"
#include "user/users.h"

namespace pendrel {

using platform::db::Database;
using platform::db::Transaction;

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
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.Delete(*this, DeleteType) && batch.commit();
}

bool MessageThread::DeleteFolderRows(const QString &Folder, qint32 OwnerId)
{
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.DeleteFolderRows(*this, Folder, OwnerId) && batch.commit();
}

bool MessageThread::UnDelete()
{
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.UnDelete(*this) && batch.commit();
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
            throw errors::make(errors::NoCurrentRecord,
                               ClientTexts::CommentThreadGone.arg(m_threadId));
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
        // Both conversations, before any of their mails, in the one order of every writer.
        platform::db::holdThreadRows(db, {m_threadId, other});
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
