#include "server/shell/mailserverwork.h"

#include "platform/core/comerror.h"
#include "server/thread/cls_thread.h"
#include "server/thread/threadfailure.h"

namespace servershell {

MailServerWork::MailServerWork(ServerContext context) : m_context(std::move(context))
{
    m_context.log(QStringLiteral("Mail receipt and sending are not built into this server yet: "
                                 "its polls send and receive nothing"));
}

void MailServerWork::Age()
{
    thread::Cls_Thread threads;
    threads.Connect(m_context.db);
    const bool aged = threads.Age();
    threads.DisConnect();
    if (!aged)
        throw platform::ComError(5, QLatin1String(thread::FailureSource), threads.lastError());
}

} // namespace servershell
