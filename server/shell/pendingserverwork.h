#pragma once

#include "server/shell/serverwork.h"

namespace servershell {

// Stands in for receipt, sending and ageing until those are built into the
// server: says so once in the log, and each run then does nothing.
class PendingServerWork : public ServerWork
{
public:
    explicit PendingServerWork(ServerContext context);

    void SendOutbox() override {}
    void ReceiveAccounts(const QString &) override {}
    void Abort() override {}
    void Age() override {}
};

} // namespace servershell
