#pragma once

#include <QtGlobal>

namespace pendrel {

class Message;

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
    static void assignWithin(Message &message, qint32 NewUserId);
    static bool remove(Message &message, qint32 DeleteType);
    static bool undelete(Message &message);
};

} // namespace pendrel
