#pragma once

#include "server/shell/serverconfig.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
}

namespace servershell {

// What the server's runs and timers hand to the mail transfer and the thread
// library. Each member throws ComError as those do; a transfer keeps the
// event loop turning while it waits, so menu clicks and ticks arrive meanwhile.
class ServerWork
{
public:
    virtual ~ServerWork() = default;

    virtual void SendOutbox() = 0;
    // Empty `name`: every account marked for polling.
    virtual void ReceiveAccounts(const QString &name) = 0;
    // Ends the connection of the running transfer; ComError 10057 when none is open.
    virtual void Abort() = 0;
    virtual void Age() = 0;
};

// What a run needs of the server's state.
struct ServerContext
{
    std::shared_ptr<platform::db::Database> db;
    ServerConfig config;
    std::function<void(const QString &line)> log;
};

// The server's work as this build has it.
std::unique_ptr<ServerWork> makeServerWork(const ServerContext &context);

} // namespace servershell
