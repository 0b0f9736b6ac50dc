#include "client/core/outboxqueue.h"

#include "client/core/attachmentfolders.h"
#include "client/core/attachments.h"
#include "client/core/changebatch.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/freenumber.h"
#include "client/core/message.h"
#include "client/core/messagestore.h"
#include "client/core/messagewindow.h"
#include "client/core/showerrortext.h"
#include "client/core/trimmedsubject.h"
#include "client/core/windowyield.h"
#include "dialogs/cdlg.h"
#include "platform/core/trapped.h"
#include "platform/db/transaction.h"
#include "user/users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pendrel {

using platform::ComError;
using platform::db::Database;

namespace {

// What a send wrote outside the database, so a failure can take it back.
class CopiedFiles
{
public:
    void makeFolder(const QString &path)
    {
        if (QDir(path).exists())
            return;
        if (!QDir().mkdir(path))
            throw errors::make(errors::PathNotFound,
                               QStringLiteral("The folder \"%1\" could not be made").arg(path));
        m_folders.prepend(path);
    }
    void copy(const QString &from, const QString &to)
    {
        if (QFileInfo::exists(to) && !QFile::remove(to))
            throw errors::make(errors::PermissionDenied,
                               QStringLiteral("\"%1\" could not be replaced").arg(to));
        QFile source(from);
        if (!source.copy(to))
            throw errors::make(
                errors::FileNotFound,
                QStringLiteral("\"%1\" could not be copied: %2").arg(from, source.errorString()));
        m_files << to;
    }
    void undo()
    {
        for (const QString &f : m_files)
            QFile::remove(f);
        for (const QString &d : m_folders)
            QDir().rmdir(d);
        m_files.clear();
        m_folders.clear();
    }

private:
    QStringList m_files;
    QStringList m_folders;
};

void copyAttachments(const Message &m, qint32 number, CopiedFiles &copies)
{
    const pendrel::Attachments *attachments = m.Attachments();
    if (!attachments || attachments->Count() == 0)
        return;
    const QString root = client().AttachmentsRoot.trimmed();
    if (root.isEmpty())
        throw errors::make(errors::PathNotFound, ClientTexts::NoAttachmentsRoot);
    const QString sent = QDir(root).filePath(AttachmentFolders::Sent);
    const QString folder = AttachmentFolders::folderOf(root, AttachmentFolders::Sent, number);
    copies.makeFolder(root);
    copies.makeFolder(sent);
    copies.makeFolder(folder);
    for (const AttachmentFile &file : attachments->items())
        copies.copy(file.Path, QDir(folder).filePath(file.Name));
}

qint32 latestReceivedMail(Database &db, qint32 threadId)
{
    if (threadId == 0)
        return 0;
    return db
        .scalar(QStringLiteral("SELECT max(nMsgId) FROM tMessages WHERE nThreadId = ? AND "
                               "nDirection = 1"),
                {threadId})
        .toInt();
}

} // namespace

bool OutboxQueue::refusesReply(const Message &m)
{
    const auto user = m.user();
    return user && m.Action() != atcNew && !user->AllowReply;
}

bool OutboxQueue::send(Message &m)
{
    const qint32 action = m.Action();
    if (action == atcRead)
        throw errors::make(errors::ReadModeRefused, ClientTexts::CannotReplyFromReadMode);
    const auto user = m.user();
    if (refusesReply(m)) {
        ShowErrorText(ClientTexts::NoReplyPermission);
        return false;
    }

    bool cancel = false;
    emit m.BeforeSend(cancel);
    yieldToWindows();
    if (cancel)
        return false;

    const qint32 ownerBefore = m.OwnerId();
    const QString fromBefore = m.From();
    CopiedFiles copies;
    try {
        if (!user)
            throw errors::make(errors::ObjectNotSet, QStringLiteral("The message has no user"));
        // Asked before the transaction, so no lock is held while the box is open.
        const bool takesOwnership = m.OwnerId() != user->userid && action != atcNew;
        if (takesOwnership && !client().MultiReplyMode &&
            pickwell::dialogs().showdialog(ClientTexts::TakeOwnership, QString(),
                                           pickwell::PendrelYesNo,
                                           pickwell::Pendrelinformation) != pickwell::AnswerYes)
            throw errors::make(errors::OwnershipDeclined, ClientTexts::SendFailed);

        Database &db = clientConnection();
        const qint32 thread = action == atcNew ? 0 : m.ThreadId();
        const bool keepsThread = action != atcForward || m.Escalate();
        m.m_from = client().DefaultSender.trimmed();
        if (m.Too().trimmed().isEmpty())
            throw errors::make(errors::ToEmpty, ClientTexts::ToAddressEmpty);
        // The number and the files come before the transaction, so no other program waits
        // for this one's file copies; a number left unused by a failure is never used again.
        const qint32 number = nextMessageNumber(db);
        copyAttachments(m, number, copies);

        platform::db::Transaction tx(db);
        // The owner is checked where it is written: a conversation another user took
        // since this one was loaded is neither taken over nor replied to as one's own.
        ChangeEffects assigned;
        if (takesOwnership)
            MessageStore::assignWithin(m, user->userid, assigned);
        else if (action != atcNew)
            MessageStore::holdOwner(db, m, user->userid);
        const qint32 reference = keepsThread ? latestReceivedMail(db, thread) : 0;

        db.execute(QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nReferenceMsgId, nThreadId, "
                                  "sFrom, sTo, sCc, sBcc, sSubject, bEscalate, sTrimmedSubject, "
                                  "sMsgBody, nAttachmentCount, nStatus, nOwnerId, nThreadStatus, "
                                  "sAccountName, nDirection) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 3)"),
                   {number, reference, keepsThread ? thread : 0, m.m_from, m.Too(), m.Cc(), m.Bcc(),
                    m.Subject(), action == atcEscalate, trimmedSubjectOf(m.Subject()), m.Body(),
                    m.Attachments() ? m.Attachments()->Count() : 0, m.Status(), user->userid,
                    client().DefaultAccountName});
        tx.commit();
        // Listeners hear of the move only once it is stored.
        for (const auto &raise : assigned.raisedInside)
            raise();
        // Later sends of this reply do not ask again.
        if (takesOwnership)
            client().MultiReplyMode = true;
    } catch (const std::exception &e) {
        copies.undo();
        const long number = platform::failureNumber(e);
        // A changed owner stays known to the message: sent again, it asks before taking it.
        if (number != errors::OwnerChanged)
            m.m_ownerId = ownerBefore;
        m.m_from = fromBefore;
        if (number == errors::ToEmpty)
            throw errors::make(errors::TooEmpty, ClientTexts::TooAddressEmpty);
        if (number == errors::CounterFailed)
            throw;
        if (m.window())
            m.window()->sendFailed();
        reportFailure(QStringLiteral("Queueing a message"), e);
        return false;
    }
    emit m.AfterSend();
    return true;
}

} // namespace pendrel
