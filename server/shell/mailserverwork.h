#pragma once

#include "server/shell/serverwork.h"

namespace servershell {

// The server's work as this build has it: ageing through the thread
// library. Receipt and sending are not built in yet; that is said once in the
// log, and their runs do nothing.
class MailServerWork : public ServerWork
{
public:
    explicit MailServerWork(ServerContext context);

    void SendOutbox() override {}
    void ReceiveAccounts(const QString &) override {}
    void Abort() override {}
    void Age() override;

private:
    ServerContext m_context;
};

} // namespace servershell
