#pragma once

#include "platform/db/row.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace platform::db {
class Database;
}

namespace mailflow {

// One received mail as the receipt stages it in tTempInbox.
struct StagedMail
{
    qint32 msgId = 0;
    QString from, to, cc, bcc, replyTo, subject, trimmedSubject;
    QString body; // with its one trailing blank
    bool escalate = false;
    qint32 threadId = 0;
    qint32 attachmentCount = 0;
    QString accountName;
    QDateTime received;
    bool noAutoReply = false;
    QString uid; // the POP3 server's id of the mail; empty when it gave none
};

// The staging table tTempInbox and the POP3 ids of the mails staged from
// each account (tPopUidl), which keep a mail that is still on the server,
// or came back after an interrupted session, from being staged twice.
class InboxStore
{
public:
    explicit InboxStore(platform::db::Database &db) : m_db(db) {}

    // The server's ids of the mails already staged from the account.
    QSet<QString> stagedIds(const QString &account);
    // Forgets the ids of mails that are no longer on the server and returns
    // the staged ids that remain.
    QSet<QString> forgetIdsExcept(const QString &account, const QSet<QString> &onServer);

    // Stages the mails and notes their ids, in the caller's transaction:
    // rows and ids land together or not at all.
    void stage(const QList<StagedMail> &mails);

    bool isEmpty();
    // Staged rows still owed their acknowledgement: nMsgId and sFrom.
    platform::db::RowSet awaitingAcknowledgement();
    void markAcknowledged(qint32 msgId);

    // Copies every staged row into tMessages and empties the staging table,
    // in the caller's transaction.
    void fileAll();

private:
    platform::db::Database &m_db;
};

} // namespace mailflow
