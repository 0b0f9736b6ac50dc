#include "server/shell/mailserverwork.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/registry/registry.h"
#include "server/thread/cls_thread.h"
#include "server/thread/threadfailure.h"
#include "server/transport/mailtransport.h"

namespace servershell {

namespace {

const QString MailServerKey = QStringLiteral("Software\\QuorvelApp\\Mail Server");

// Hosts off this machine that may be logged on to without TLS (README).
QStringList plainLogonHosts()
{
    QString value;
    try {
        value = platform::Registry().value(MailServerKey, transport::PlainLogonSettingName);
    } catch (const platform::ComError &e) {
        if (e.number() != platform::Registry::MissingKeyError)
            throw;
    }
    QStringList hosts;
    for (const QString &host : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!host.trimmed().isEmpty())
            hosts.append(host.trimmed());
    }
    return hosts;
}

mailflow::MailFlowContext flowContext(const ServerContext &c)
{
    mailflow::MailFlowContext f;
    f.db = c.db;
    f.attachmentsPath = c.config.sAttachmentsPath;
    f.logPath = c.config.sLogPath;
    f.leaveMessages = c.config.bLeaveMsg;
    f.autoReply = c.config.bAutoReply;
    f.templateId = c.config.nTemplate;
    f.log = c.log;
    f.showError = [](const QString &description, const QString &sameAs) {
        pickwell::MessageBoxRequest box;
        box.text = description;
        box.sameAs = sameAs;
        pickwell::dialogs().showdialog(box);
    };
    f.plainLogonHosts = plainLogonHosts();
    return f;
}

} // namespace

MailServerWork::MailServerWork(ServerContext context)
    : m_context(std::move(context)), m_flow(flowContext(m_context))
{
    // A first run adds its accounts in the console right after the server starts.
    try {
        m_flow.publishKey();
    } catch (const platform::ComError &e) {
        // Tried again at the first run, which reports it.
        if (m_context.log)
            m_context.log(e.description());
    }
}

void MailServerWork::SendOutbox()
{
    m_flow.SendOutbox();
}

void MailServerWork::ReceiveAccounts(const QString &name)
{
    m_flow.ReceiveAccounts(name);
}

void MailServerWork::Abort()
{
    m_flow.Abort();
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
