#include "server/mailflow/sendrun.h"

#include "platform/db/database.h"
#include "platform/mail/attachmenttree.h"
#include "platform/mail/mailaddress.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/mailfiling.h"
#include "server/mailflow/outboxstore.h"
#include "server/transport/outgoingmail.h"

#include <QDir>

namespace mailflow {

using platform::db::Row;
using transport::OutgoingMail;
using transport::TransportError;

namespace {

const QString AckSubject = QStringLiteral("Ack Mail");

void connectSmtp(transport::MailTransport &t, const Row &account, const QString &password,
                 bool logOn)
{
    t.setProtocol(transport::Protocol::Smtp);
    t.setHost(account.text(QStringLiteral("sSmtpAddress")));
    t.setUser(logOn ? account.text(QStringLiteral("sLoginId")) : QString());
    t.setPassword(logOn ? password : QString());
    t.setTimeout(120);
    t.setAuthenticate(logOn);
}

// The account as the sender of acknowledgements: its display name as
// stored when that holds an address ("Name <address>"), else the name with
// the account's address.
QString accountSender(const Row &account)
{
    QString name = account.text(QStringLiteral("sDisplayName")).trimmed();
    if (name.contains(QLatin1Char('<')) && !platform::mail::addressOf(name).isEmpty())
        return name;
    const QString address = platform::mail::addressOf(account.text(QStringLiteral("sMailAddress")));
    if (address.isEmpty())
        return name;
    name.remove(QLatin1Char('"'));
    return QStringLiteral("\"%1\" <%2>").arg(name, address);
}

} // namespace

bool SendRun::SendOutbox()
{
    OutboxStore outbox(*m_ctx.db);
    const auto queue = outbox.toSend();
    if (queue.isEmpty()) {
        log(logtexts::outboxEmpty());
        // Mail that an interrupted run sent but could not file yet.
        threadAndFileSent(m_ctx.db);
        return false;
    }
    std::optional<platform::ComError> failure;
    QString failedAccount;
    try {
        m_step = Step::LogOn;
        const auto account = defaultAccount();
        if (!account)
            throw platform::ComError(6009, QStringLiteral("Server Component"),
                                     QStringLiteral("There is no default mail account to send the "
                                                    "queued mail through."));
        failedAccount = account->text(QStringLiteral("sDisplayName"));
        sendQueue(queue, *account);
    } catch (const platform::ComError &e) {
        failure = e;
    }
    m_transport.disconnect();
    // What went out is filed whatever happened after it.
    threadAndFileSent(m_ctx.db);
    if (failure)
        report(*failure, Run::Send, failedAccount);
    return !failure;
}

void SendRun::sendQueue(const platform::db::RowSet &queue, const Row &account)
{
    OutboxStore outbox(*m_ctx.db);
    connectSmtp(m_transport, account, passwordOf(account, Run::Send), true);
    retried(Run::Send, [&] { m_transport.connect(); });
    m_step = Step::Send;
    for (const Row &row : queue) {
        const qint32 msgId = row.toInt(QStringLiteral("nMsgId"));
        OutgoingMail m;
        // From carries the sender's name as queued; Reply-To its bare address.
        const QStringList senders = platform::mail::entriesOf(row.text(QStringLiteral("sFrom")));
        m.from = senders.isEmpty() ? QString() : senders.first().trimmed();
        m.replyTo = platform::mail::addressOf(m.from);
        m.to = row.text(QStringLiteral("sTo"));
        m.cc = row.text(QStringLiteral("sCc")).trimmed();
        m.bcc = row.text(QStringLiteral("sBcc")).trimmed();
        m.subject = row.text(QStringLiteral("sSubject"));
        m.body = row.text(QStringLiteral("sMsgBody")) + QLatin1Char(' ');
        if (row.toInt(QStringLiteral("nAttachmentCount")) > 0) {
            m.multipart = true;
            m.attachmentFiles = sentFiles(msgId);
        }
        m.messageId = row.text(QStringLiteral("sMessageId")).trimmed();
        try {
            const auto composed = m.compose();
            if (m.messageId.isEmpty())
                outbox.keepMessageId(msgId, composed.messageId);
            retried(Run::Send, [&] { m_transport.send(composed); });
            outbox.markSent(msgId);
        } catch (const TransportError &e) {
            // Refused for good: kept in the Outbox with the reason, never tried again.
            if (!e.permanent())
                throw;
            log(logtexts::detail(e.description()));
            outbox.markFailed(msgId, e.description());
        }
    }
}

QStringList SendRun::sentFiles(qint32 msgId) const
{
    const QString root = m_ctx.attachmentsPath.trimmed();
    if (root.isEmpty())
        return {};
    const QDir folder(
        platform::mail::messageFolder(root, platform::mail::SentMessagesFolder, msgId));
    QStringList files;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

bool SendRun::SendAutoReplies()
{
    InboxStore inbox(*m_ctx.db);
    const auto tmpl = m_ctx.db->queryFirst(
        QStringLiteral("SELECT sTemplateName, sTemplateText FROM tTemplate WHERE nTemplateId = ?"),
        {m_ctx.templateId});
    const auto account = defaultAccount();
    if (!tmpl || !account) {
        m_ctx.showError(!tmpl ? QStringLiteral("The acknowledgement template %1 does not exist.")
                                    .arg(m_ctx.templateId)
                              : QStringLiteral("There is no default mail account to send the "
                                               "acknowledgements through."),
                        QString());
        return false;
    }
    const auto rows = inbox.awaitingAcknowledgement();
    if (rows.isEmpty())
        return true;
    const QString sender = accountSender(*account);
    bool ok = true;
    try {
        // Servers that take queued mail only after log-on take acknowledgements the same way.
        m_step = Step::LogOn;
        connectSmtp(m_transport, *account, passwordOf(*account, Run::Acknowledge), true);
        retried(Run::Acknowledge, [&] { m_transport.connect(); });
        m_step = Step::Send;
        for (const Row &row : rows) {
            const QStringList senders =
                platform::mail::entriesOf(row.text(QStringLiteral("sFrom")));
            OutgoingMail m;
            m.from = sender;
            m.replyTo = sender;
            m.to = senders.isEmpty() ? QString() : senders.first();
            m.subject = AckSubject;
            m.body = tmpl->text(QStringLiteral("sTemplateText"));
            m.extraHeaders.append({"Auto-Submitted", QStringLiteral("auto-replied")});
            try {
                const auto composed = m.compose();
                retried(Run::Acknowledge, [&] { m_transport.send(composed); });
            } catch (const TransportError &e) {
                // An address the server refuses for good is not asked again at every run.
                if (!e.permanent())
                    throw;
                log(logtexts::detail(e.description()));
            }
            inbox.markAcknowledged(row.toInt(QStringLiteral("nMsgId")));
        }
    } catch (const platform::ComError &e) {
        report(e, Run::Acknowledge, account->text(QStringLiteral("sDisplayName")));
        ok = false;
    }
    m_transport.disconnect();
    return ok;
}

} // namespace mailflow
