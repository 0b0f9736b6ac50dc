#include "server/mailflow/mailflow.h"

#include "platform/core/dates.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/ownerlessfolders.h"
#include "server/mailflow/receiverun.h"
#include "server/mailflow/sendrun.h"

#include <QCoreApplication>
#include <QThread>

namespace mailflow {

MailFlow::MailFlow(MailFlowContext context) : m_ctx(context.completed())
{
    m_transport.setPlainLogonHosts(m_ctx.plainLogonHosts);
    // The receipt downloads on a thread of its own; only this one has the windows.
    m_transport.setWaitHandler([] {
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents();
    });
}

MailFlow::~MailFlow() = default;

const AccountSecrets &MailFlow::secrets()
{
    if (!m_secrets) {
        const QString file =
            m_ctx.keyFile.isEmpty() ? AccountSecrets::defaultKeyFile() : m_ctx.keyFile;
        m_secrets = std::make_unique<AccountSecrets>(AccountSecrets::open(file));
        // The console seals account passwords with it.
        m_secrets->publish(*m_ctx.db);
    }
    return *m_secrets;
}

bool MailFlow::ReceiveAccounts(const QString &name)
{
    // Before the first receipt: what an earlier, killed process left. Put off to the next
    // poll while a staging commit is still pending, so receipt and sending go on.
    if (!m_foldersChecked) {
        const auto log = [this](const QString &text) {
            m_ctx.log(logtexts::line(text, platform::dates::nowSeconds()));
        };
        m_foldersChecked =
            removeOwnerlessFolders(*m_ctx.db, m_ctx.attachmentsPath, log, m_ctx.sweepWaitLimit)
                .has_value();
    }
    return ReceiveRun(m_ctx, m_transport, secrets(), m_holds).ReceiveAccounts(name);
}

bool MailFlow::SendOutbox()
{
    return SendRun(m_ctx, m_transport, secrets()).SendOutbox();
}

void MailFlow::Abort()
{
    m_transport.abort();
}

} // namespace mailflow
