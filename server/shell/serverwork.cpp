#include "server/shell/serverwork.h"

#include "server/shell/pendingserverwork.h"

namespace servershell {

std::unique_ptr<ServerWork> makeServerWork(const ServerContext &context)
{
    return std::make_unique<PendingServerWork>(context);
}

} // namespace servershell
