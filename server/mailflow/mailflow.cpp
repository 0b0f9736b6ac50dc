#include "server/mailflow/mailflow.h"

#include "server/mailflow/accountsecrets.h"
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
    // Once, before the first receipt: what an earlier, killed process left.
    if (!m_foldersChecked) {
        removeOwnerlessFolders(*m_ctx.db, m_ctx.attachmentsPath);
        m_foldersChecked = true;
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
