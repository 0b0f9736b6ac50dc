#include "server/shell/pendingserverwork.h"

namespace servershell {

PendingServerWork::PendingServerWork(ServerContext context)
{
    context.log(QStringLiteral("Mail receipt, sending and thread ageing are not built into this "
                               "server yet: its polls and ageing ticks do nothing"));
}

} // namespace servershell
