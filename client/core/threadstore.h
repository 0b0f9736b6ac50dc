#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::db {
class Database;
}

namespace pendrel {

class MessageThread;
struct ChangeEffects;

// The stored rows behind a MessageThread that deleting and undeleting change,
// inside an open transaction (a ChangeBatch's). Each raises its failures and
// leaves the thread's event for after the commit; false is a refusal without
// a word (thread 0, an unknown type or folder), with nothing changed.
class ThreadStore
{
public:
    // dmcMark marks the stored and queued mails; dmcPermanent removes the
    // stored ones with the thread row and its links. Needs the delete right.
    static bool removeRows(platform::db::Database &db, MessageThread &thread, qint32 DeleteType,
                           ChangeEffects &after);
    // Only the mails the folder ("Outbox" or "Deleted") lists for the owner.
    static bool removeFolderRows(platform::db::Database &db, MessageThread &thread,
                                 const QString &Folder, qint32 OwnerId, ChangeEffects &after);
    static bool undeleteRows(platform::db::Database &db, MessageThread &thread,
                             ChangeEffects &after);
};

} // namespace pendrel
