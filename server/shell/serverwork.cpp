#include "server/shell/serverwork.h"

#include "server/shell/mailserverwork.h"

namespace servershell {

std::unique_ptr<ServerWork> makeServerWork(const ServerContext &context)
{
    return std::make_unique<MailServerWork>(context);
}

} // namespace servershell
