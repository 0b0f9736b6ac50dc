#include "client/core/messagestore.h"

#include "client/core/attachmentfolders.h"
#include "client/core/changebatch.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/threadremoval.h"
#include "platform/db/database.h"
#include "platform/db/threadrowlocks.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QPointer>
#include <optional>

namespace pendrel {

using platform::db::Database;

namespace {

const user::Users &requireUser(const std::shared_ptr<user::Users> &user)
{
    if (!user)
        throw errors::make(errors::ObjectNotSet, QStringLiteral("No user is logged on"));
    return *user;
}

const user::Users &requireDeleteRight()
{
    const user::Users &user = requireUser(currentUser());
    if (!user.AllowDelete)
        throw errors::make(errors::NoDeletePermission, ClientTexts::NoDeletePermission);
    return user;
}

// Where a message's row lives; the names come from this fixed list only.
std::optional<QString> rowTable(const Message &m)
{
    switch (m.DatabaseTable()) {
    case 0:
    case dtcInbox:
    case dtcSentItems:
        return QStringLiteral("tMessages");
    case dtcOUTbox:
        return QStringLiteral("tTempOutbox");
    default:
        return std::nullopt;
    }
}

QString tableOf(const Message &m, long notFound)
{
    if (const std::optional<QString> table = rowTable(m))
        return *table;
    throw errors::make(notFound, ClientTexts::MessageNotFound);
}

bool rowExists(Database &db, const QString &table, qint32 messageId)
{
    return bool(db.queryFirst(QStringLiteral("SELECT nMsgId FROM %1 WHERE nMsgId = ?").arg(table),
                              {messageId}));
}

// The mails that followed the deleted one now follow the mail before it: the
// previous received mail for a received one, the previous sent mail for a
// sent one.
void relinkFollowers(Database &db, const Message &m)
{
    const int direction = m.DatabaseTable() == dtcSentItems ? 2 : 1;
    const qint32 previous =
        db.scalar(QStringLiteral("SELECT max(nMsgId) FROM tMessages WHERE nThreadId = ? AND "
                                 "nMsgId < ? AND nDirection = ?"),
                  {m.ThreadId(), m.MessageID(), direction})
            .toInt();
    db.execute(QStringLiteral("UPDATE tMessages SET nReferenceMsgId = ? WHERE nReferenceMsgId = ?"),
               {previous, m.MessageID()});
}

QString ownerName(const Message &m, qint32 owner)
{
    if (owner == 0)
        return ClientTexts::NoOwner;
    const std::shared_ptr<user::Users> user = m.user();
    const QString key = user::UserCollection::accessKeyOf(owner);
    if (user && user->UCollection && user->UCollection->contains(key))
        return user->UCollection->item(key).LoginName;
    return QStringLiteral("user %1").arg(owner);
}

} // namespace

bool MessageStore::holdOwner(Database &db, Message &m, qint32 wanted)
{
    // Threading takes the same lock before it reads the owners new mails take.
    platform::db::holdThreadRows(db, {m.ThreadId()});
    const auto row = db.queryFirst(
        QStringLiteral("SELECT nOwnerId FROM tMessages WHERE nMsgId = ?"), {m.MessageID()});
    if (!row)
        return false;
    const qint32 current = row->toInt(QStringLiteral("nOwnerId"));
    if (current == m.m_ownerId || current == wanted)
        return true;
    // The object learns the owner, so a second try asks what the first would have.
    m.m_ownerId = current;
    throw errors::make(errors::OwnerChanged, ClientTexts::OwnerChanged.arg(ownerName(m, current)));
}

// The conversation's rows change hands; the new owner must be a user of the list.
void MessageStore::assignRows(Database &db, Message &m, qint32 NewUserId, ChangeEffects &after)
{
    const user::Users &user = requireUser(m.user());
    const QString key = user::UserCollection::accessKeyOf(NewUserId);
    if (!user.UCollection || !user.UCollection->contains(key))
        throw errors::make(errors::InvalidUser, ClientTexts::InvalidUser);
    if (!holdOwner(db, m, NewUserId))
        throw errors::make(errors::NotInInbox, ClientTexts::NotFoundInInbox);
    if (m.ThreadId() == 0) {
        // A mail without a conversation is assigned alone, not with every other such mail.
        db.execute(QStringLiteral("UPDATE tMessages SET nOwnerId = ? WHERE nMsgId = ?"),
                   {NewUserId, m.MessageID()});
    } else {
        for (const char *table : {"tThread", "tMessages", "tTempOutbox"})
            db.execute(QStringLiteral("UPDATE %1 SET nOwnerId = ? WHERE nThreadId = ?")
                           .arg(QLatin1String(table)),
                       {NewUserId, m.ThreadId()});
    }
    const qint32 old = m.m_ownerId;
    m.m_ownerId = NewUserId;
    QPointer<Message> p = &m;
    after.undo << [p, old] {
        if (p)
            p->m_ownerId = old;
    };
    after.raisedInside << [p, old, NewUserId] {
        if (p)
            emit p->Assigned(old, NewUserId);
    };
}

void MessageStore::assignWithin(Message &m, qint32 NewUserId, ChangeEffects &after)
{
    assignRows(clientConnection(), m, NewUserId, after);
}

bool MessageStore::assign(Message &m, qint32 NewUserId)
{
    Database &db = clientConnection();
    if (db.inTransaction()) {
        return trapped(QStringLiteral("Assigning a message"), false, [&] {
            if (NewUserId == 0)
                return false;
            if (!requireUser(m.user()).AllowAssign)
                throw errors::make(errors::NoAssignPermission, ClientTexts::NoAssignPermission);
            ChangeEffects after;
            assignWithin(m, NewUserId, after);
            // The caller's transaction is not ours to wait for: the event comes at once.
            for (const auto &raise : after.raisedInside)
                raise();
            return true;
        });
    }
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.Assign(m, NewUserId) && batch.commit();
}

void MessageStore::removeRows(Database &db, Message &m, qint32 DeleteType, ChangeEffects &after)
{
    const user::Users &user = requireDeleteRight();
    QPointer<Message> p = &m;
    if (DeleteType == dmcMark) {
        const QString table = tableOf(m, errors::MarkNotFound);
        // The mark's own count tells whether the row is there: a row gone undoes the
        // change, so a mark costs one statement, not a look-up first. A deleted
        // unassigned mail becomes the deleting user's.
        const int marked =
            m.OwnerId() == 0
                ? db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 1, nOwnerId = ? WHERE "
                                            "nMsgId = ?")
                                 .arg(table),
                             {user.userid, m.MessageID()})
                : db.execute(
                      QStringLiteral("UPDATE %1 SET nDeleteFlag = 1 WHERE nMsgId = ?").arg(table),
                      {m.MessageID()});
        if (marked == 0)
            throw errors::make(errors::MarkNotFound, ClientTexts::MessageNotFound);
    } else if (DeleteType == dmcPermanent) {
        const QString table = tableOf(m, errors::PermanentNotFound);
        if (!rowExists(db, table, m.MessageID()))
            throw errors::make(errors::PermanentNotFound, ClientTexts::MessageNotFound);
        if (m.DatabaseTable() == dtcInbox || m.DatabaseTable() == dtcSentItems)
            relinkFollowers(db, m);
        db.execute(QStringLiteral("DELETE FROM %1 WHERE nMsgId = ?").arg(table), {m.MessageID()});
        if (m.DatabaseTable() != dtcOUTbox && m.ThreadId() != 0 &&
            threadIsEmpty(db, m.ThreadId())) {
            removeEmptiedThread(db, m.ThreadId());
            after.raisedInside << [p] {
                if (p)
                    emit p->ThreadDeleted();
            };
        }
        after.folders << AttachmentFolders::folderOf(
            client().AttachmentsRoot, AttachmentFolders::subFolderFor(m.DatabaseTable()),
            m.MessageID());
    }
    after.raisedAfter << [p, DeleteType] {
        if (p)
            emit p->Deleted(DeleteType);
    };
}

bool MessageStore::remove(Message &m, qint32 DeleteType)
{
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.Delete(m, DeleteType) && batch.commit();
}

void MessageStore::undeleteRows(Database &db, Message &m, ChangeEffects &after)
{
    // Restoring is the other half of deleting: the window offers it only with that right.
    requireDeleteRight();
    // Message numbers are shared by the tables, so a queued mail comes back too.
    for (const char *table : {"tMessages", "tTempOutbox"})
        db.execute(QStringLiteral("UPDATE %1 SET nDeleteFlag = 0 WHERE nMsgId = ?")
                       .arg(QLatin1String(table)),
                   {m.MessageID()});
    QPointer<Message> p = &m;
    after.raisedAfter << [p] {
        if (p)
            emit p->UnDeleted();
    };
}

bool MessageStore::standsFor(const Message &m)
{
    const std::optional<QString> table = rowTable(m);
    if (m.MessageID() < 1 || !table)
        return false;
    return bool(clientConnection().queryFirst(
        QStringLiteral("SELECT nMsgId FROM %1 WHERE nMsgId = ? AND COALESCE(sFrom, '') = ? AND "
                       "COALESCE(sSubject, '') = ?")
            .arg(*table),
        {m.MessageID(), m.From(), m.Subject()}));
}

bool MessageStore::undelete(Message &m)
{
    ChangeBatch batch(ChangeBatch::Events::AsTheObjectRaisesThem);
    return batch.UnDelete(m) && batch.commit();
}

} // namespace pendrel
