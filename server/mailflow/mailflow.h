#pragma once

#include "server/mailflow/accountholds.h"
#include "server/mailflow/mailflowcontext.h"
#include "server/transport/mailtransport.h"

#include <QString>
#include <memory>

namespace mailflow {

class AccountSecrets;

// The mail server's mail transfer: its one transport and the receive and
// send runs on it. While the transport waits, the event loop goes on, so the
// tray menu's "Abort connection" (Abort) reaches a run in mid-transfer.
class MailFlow
{
public:
    explicit MailFlow(MailFlowContext context);
    ~MailFlow();
    MailFlow(const MailFlow &) = delete;
    MailFlow &operator=(const MailFlow &) = delete;

    // Empty `name`: every account marked for polling. Failures of one account
    // are logged or shown and the others go on; an abort ends the run, and it
    // and what fails outside the accounts (the database) are thrown as ComError.
    bool ReceiveAccounts(const QString &name);
    // Publishes the account-password key (tSettings row 3) now rather than at
    // the first run, so the console can seal the passwords of accounts added
    // before the server's first poll. Throws ComError as the key file or the
    // database fail.
    void publishKey() { secrets(); }
    bool SendOutbox();
    // Stops the transfer under way; ComError 10057 when no connection is open.
    void Abort();

    transport::MailTransport &transport() { return m_transport; }

private:
    const AccountSecrets &secrets();

    MailFlowContext m_ctx;
    transport::MailTransport m_transport;
    std::unique_ptr<AccountSecrets> m_secrets;
    AccountHolds m_holds;
    bool m_foldersChecked = false;
};

} // namespace mailflow
