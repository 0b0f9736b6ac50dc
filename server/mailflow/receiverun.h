#pragma once

#include "server/mailflow/fetchahead.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/transferrun.h"

#include <QStringList>

namespace transport {
struct ReceivedMail;
}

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
    using TransferRun::TransferRun;

    // `name`: an account's sDisplayName, or empty for every account marked
    // for polling. False when no account was selected.
    bool ReceiveAccounts(const QString &name);

private:
    void receiveAccount(const platform::db::Row &account, const QStringList &ownAddresses);
    // Stages the fetched mails of the batch in one transaction, files and rows.
    void stageBatch(const platform::db::Row &account, const QList<SessionMail> &batch,
                    const QStringList &ownAddresses);
    // One mail's row, its number drawn, in the caller's transaction.
    StagedMail stagedRow(const platform::db::Row &account, const SessionMail &fetched,
                         const transport::ReceivedMail &mail, const QStringList &ownAddresses);
    struct WrittenFiles
    {
        int count = 0;
        QStringList paths; // the files written
        QString failure;   // why only the raw message was kept; empty when every part is written
    };
    // The mail's attachment files (and its raw message when it is malformed),
    // written in an emptied folder but not yet durable.
    static WrittenFiles writeFiles(const QString &folder, const transport::ReceivedMail &mail);
    QString receivedFolder(qint32 msgId) const;
};

} // namespace mailflow
