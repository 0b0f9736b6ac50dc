#pragma once

#include "platform/db/row.h"
#include "server/mailflow/transferrun.h"

namespace mailflow {

// The mail server's SMTP runs, through the default account.
//
// SendOutbox sends every queued mail of tTempOutbox (not those marked
// deleted or failed), marks each sent the moment the server takes it, marks
// one the server refuses for good as failed with the server's answer, and
// then has the sent mail threaded and filed as sent mail: mail sent before a
// failure is never sent again.
//
// SendAutoReplies answers every staged mail still owed one with the
// acknowledgement template, "Ack Mail", marked Auto-Submitted: auto-replied;
// mail that must not be answered was marked so at staging.
class SendRun : public TransferRun
{
public:
    using TransferRun::TransferRun;

    // False when the queue held nothing to send or the run ended early.
    bool SendOutbox();
    // False when the template or the default account is missing or the run ended early.
    bool SendAutoReplies();

private:
    void sendQueue(const platform::db::RowSet &queue, const platform::db::Row &account);
    QStringList sentFiles(qint32 msgId) const;
};

} // namespace mailflow
