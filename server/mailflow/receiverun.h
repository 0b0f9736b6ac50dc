#pragma once

#include "server/mailflow/accountholds.h"
#include "server/mailflow/fetchahead.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/transferrun.h"
#include "server/transport/receivedmail.h"

#include <QStringList>
#include <vector>

namespace mailflow {

// The mail server's receive run: fetches the POP3 mailboxes, stages every
// mail in tTempInbox with its attachment files, has the staged mail
// acknowledged (when tConfig.bAutoReply is set), threaded and filed.
//
// Nothing is lost: a mail is deleted on the server only after its row and
// its files are on disk, the server's ids of staged mails are kept so that
// no mail is staged twice (with bLeaveMsg, or after an interrupted session),
// and a mail GMime cannot fully read is staged with its raw message saved.
class ReceiveRun : public TransferRun
{
public:
    ReceiveRun(const MailFlowContext &context, transport::MailTransport &transport,
               const AccountSecrets &secrets, AccountHolds &holds)
        : TransferRun(context, transport, secrets), m_holds(holds)
    {
    }

    // `name`: an account's sDisplayName, or empty for every account marked
    // for polling (a poll: an account whose mails could not be stored waits,
    // see AccountHolds). False when no account was selected.
    bool ReceiveAccounts(const QString &name);

private:
    void receiveAccount(const platform::db::Row &account, const QStringList &ownAddresses);
    // What the account's receipt depends on: its row and the attachments folder.
    QByteArray settingsOf(const platform::db::Row &account) const;
    qint64 freeBytes() const;

    // A mail of the session whose row is committed.
    struct DoneMail
    {
        int number;
        QString uid;
        qint32 msgId; // 0: staged by an earlier session, under the number tPopUidl keeps
    };
    struct BatchOutcome
    {
        QList<DoneMail> done; // committed: deleted on the server next, once checked
        int fetched = 0;      // downloaded in this batch
        int stored = 0;       // of those, staged
        bool storeFailed = false;
        qint64 neededBytes = 0; // what the mail that failed the store holds
    };
    // A downloaded batch with its fetched mails read, in memory only.
    struct ReadBatch
    {
        QList<SessionMail> mails;
        std::vector<transport::ReceivedMail> read; // one a fetched mail of `mails`, in order
    };
    static ReadBatch readBatch(QList<SessionMail> batch, ReceiptProfile *profile);
    // Stages the fetched mails of the batch in one transaction, files and
    // rows. A mail that cannot be stored stays on the server and is logged;
    // a failure of the store itself stops the batch at that mail.
    BatchOutcome stageBatch(const platform::db::Row &account, ReadBatch &batch,
                            const QStringList &ownAddresses);
    // One mail's row, its number drawn, in the caller's transaction.
    StagedMail stagedRow(const platform::db::Row &account, const SessionMail &fetched,
                         const transport::ReceivedMail &mail, const QStringList &ownAddresses);
    struct WrittenFiles
    {
        int count = 0;
        QStringList paths;    // the files written
        QString failure;      // why only the raw message was kept; empty when every part is written
        QString storeFailure; // why nothing could be written; empty when the files are there
    };
    // The mail's attachment files (and its raw message when it is malformed),
    // written in an emptied folder but not yet durable.
    static WrittenFiles writeFiles(const QString &folder, const transport::ReceivedMail &mail);
    // The numbers of the mails of `done` whose row and files are on disk. A
    // mail whose files are missing stays on the server, and its id is
    // forgotten (with its row while that is still staged) so that it is
    // fetched again; the log says which and why.
    QList<int> wholeOnDisk(const QString &account, const QList<DoneMail> &done);
    QString receivedFolder(qint32 msgId) const;
    static QString noAttachmentsFolder();

    AccountHolds &m_holds;
    bool m_rootSynced = false; // the attachments folder's entries are durable
};

} // namespace mailflow
