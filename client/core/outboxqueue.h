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
};

} // namespace pendrel
