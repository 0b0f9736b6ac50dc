#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::db {
class Database;
}

namespace mailflow {

// The outgoing queue tTempOutbox as the sending run uses it. A mail gets its
// Message-ID at its first attempt and keeps it (`sMessageId`); it is marked
// sent the moment the SMTP server takes it (`bSent`), so a run that ends early
// does not send it again. A crash between the server's acceptance and the mark
// sends that one mail again, under the same Message-ID. A mail the server
// refuses for good is marked failed (`bSendFailed`, `sSendError`) and stays
// in the Outbox; mail marked deleted is not sent.
class OutboxStore
{
public:
    explicit OutboxStore(platform::db::Database &db) : m_db(db) {}

    // The mails to send now, in queue order.
    platform::db::RowSet toSend();
    // Committed before the mail goes out, so that every attempt uses it.
    void keepMessageId(qint32 msgId, const QString &messageId);
    void markSent(qint32 msgId);
    void markFailed(qint32 msgId, const QString &error);
    bool hasSent();

    // Around the thread library's outgoing pass, which threads every queued
    // row: remembers what the rows not filed now and the threads only they
    // name look like, and puts them back afterwards. Both in the caller's
    // transaction. Without this a failed or deleted reply left in the queue
    // would close its thread again at every run.
    void keepUnsentAsTheyAre();
    void restoreUnsent();

    // Copies the sent rows into tMessages as sent mail (direction 2) and
    // removes them from the queue, in the caller's transaction.
    void fileSent();

private:
    struct Unsent
    {
        qint32 msgId;
        qint32 threadId;
        qint32 refCustId;
    };
    struct ThreadState
    {
        qint32 threadId;
        qint32 status;
        qint32 lastMessageId;
    };

    platform::db::Database &m_db;
    QList<Unsent> m_unsent;
    QList<ThreadState> m_threads;
};

} // namespace mailflow
