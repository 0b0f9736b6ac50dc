#pragma once

#include "server/mailflow/transferrun.h"

#include <QStringList>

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
    void stage(const platform::db::Row &account, const QByteArray &raw, const QString &uid,
               const QStringList &ownAddresses);
    QString receivedFolder(qint32 msgId) const;
};

} // namespace mailflow
