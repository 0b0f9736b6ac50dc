#pragma once

#include "server/mailflow/mailflow.h"
#include "server/shell/serverwork.h"

namespace servershell {

// The server's work: receipt and sending through the mail transfer, ageing
// through the thread library.
class MailServerWork : public ServerWork
{
public:
    explicit MailServerWork(ServerContext context);

    void SendOutbox() override;
    void ReceiveAccounts(const QString &name) override;
    void Abort() override;
    void Age() override;

private:
    ServerContext m_context;
    mailflow::MailFlow m_flow;
};

} // namespace servershell
