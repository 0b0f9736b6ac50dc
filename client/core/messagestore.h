#pragma once

#include <QtGlobal>

namespace platform::db {
class Database;
}

namespace pendrel {

class Message;
struct ChangeEffects;

// The stored mail behind a Message: assigning its conversation, marking it
// deleted or removing it for good, and clearing the mark. Each checks the
// logged-on user's right first, shows its failures and returns false then.
class MessageStore
{
public:
    // Gives the whole conversation (thread, stored and queued mails) to the user.
    static bool assign(Message &message, qint32 NewUserId);
    // The same inside the caller's open transaction, without the assign right
    // (a reply takes the ownership on the reply right); raises its failures.
    // The events are left in `after`, for the caller to raise once committed.
    static void assignWithin(Message &message, qint32 NewUserId, ChangeEffects &after);
    static bool remove(Message &message, qint32 DeleteType);
    static bool undelete(Message &message);
    // The row the message names (number and table) is there, with the
    // message's sender and subject. Raises the database's failures.
    static bool standsFor(const Message &message);

    // The rows' part of the three inside an open transaction (a ChangeBatch's):
    // raise their failures, leave the events for after the commit. The right
    // to assign is the caller's to check; the right to delete, which restoring
    // needs too, is checked here.
    static void assignRows(platform::db::Database &db, Message &message, qint32 NewUserId,
                           ChangeEffects &after);
    static void removeRows(platform::db::Database &db, Message &message, qint32 DeleteType,
                           ChangeEffects &after);
    static void undeleteRows(platform::db::Database &db, Message &message, ChangeEffects &after);

    // Inside an open transaction: holds the message's conversation against threading and
    // other writers to the transaction's end and checks its owner where it is written. An
    // owner other than the one the message was loaded with (or `wanted`) raises 10017,
    // naming the owner now, and the message takes that owner. False when the message has
    // no row among the stored mails.
    static bool holdOwner(platform::db::Database &db, Message &message, qint32 wanted);
};

} // namespace pendrel
