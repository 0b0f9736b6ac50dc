#pragma once

namespace pendrel {

class Message;

// Queues a composed message for the mail server: one row of tTempOutbox
// (direction 3, a new message number, the thread and the thread's latest
// received mail as its reference) and copies of its attached files under
// "Sent Messages/<number>/", all or nothing.
class OutboxQueue
{
public:
    static bool send(Message &message);
    // True when the message's user may not send it: anything but a new mail
    // needs the reply right.
    static bool refusesReply(const Message &message);
};

} // namespace pendrel
