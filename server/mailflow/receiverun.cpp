#include "server/mailflow/receiverun.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "server/mailflow/ackpolicy.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/mailfiling.h"
#include "server/mailflow/receiptrules.h"
#include "server/mailflow/sendrun.h"
#include "server/transport/attachmentfile.h"
#include "server/transport/receivedmail.h"

#include <QDir>
#include <QFileInfo>

namespace mailflow {

using platform::db::Row;
using transport::ReceivedMail;
namespace errors = transport::errors;

namespace {

// The raw message of a mail that could not be read whole, kept beside its parts.
const QString RawMessageName = QStringLiteral("message.eml");

} // namespace

bool ReceiveRun::ReceiveAccounts(const QString &name)
{
    const QString wanted = name.trimmed();
    const QString columns = QStringLiteral(
        "SELECT sDisplayName, sLoginId, sPassword, bIncludeAccount, nServerType, sPopAddress, "
        "sMailAddress, sSmtpAddress, bDefault FROM tAccount ");
    const auto accounts =
        wanted.isEmpty()
            ? m_ctx.db->query(columns + QStringLiteral("ORDER BY sDisplayName"))
            : m_ctx.db->query(columns + QStringLiteral("WHERE sDisplayName = ?"), {wanted});
    if (accounts.isEmpty()) {
        log(logtexts::noRecordsToPop());
        return false;
    }
    QStringList own;
    for (const Row &row : m_ctx.db->query(QStringLiteral("SELECT sMailAddress FROM tAccount"))) {
        if (!row.text(QStringLiteral("sMailAddress")).trimmed().isEmpty())
            own.append(row.text(QStringLiteral("sMailAddress")));
    }

    for (const Row &account : accounts) {
        if (wanted.isEmpty() && !account.flag(QStringLiteral("bIncludeAccount")))
            continue;
        // One account's failure is reported and the others are still fetched.
        try {
            receiveAccount(account, own);
        } catch (const platform::ComError &e) {
            m_transport.disconnect();
            report(e, Run::Receive);
        }
    }

    if (m_ctx.autoReply && !InboxStore(*m_ctx.db).awaitingAcknowledgement().isEmpty())
        SendRun(m_ctx, m_transport, m_secrets).SendAutoReplies();
    threadAndFileReceived(m_ctx.db);
    return true;
}

void ReceiveRun::receiveAccount(const Row &account, const QStringList &ownAddresses)
{
    const QString accountName = account.text(QStringLiteral("sDisplayName"));
    m_transport.setProtocol(transport::Protocol::Pop3);
    m_transport.setHost(account.text(QStringLiteral("sPopAddress")));
    m_transport.setUser(account.text(QStringLiteral("sLoginId")));
    m_transport.setPassword(passwordOf(account));
    m_transport.setTimeout(120);
    m_transport.setAuthenticate(false);
    retried(Run::Receive, [&] { m_transport.connect(); });

    InboxStore inbox(*m_ctx.db);
    const int count = m_transport.messageCount();
    QSet<QString> onServer;
    for (int i = 1; i <= count; ++i) {
        if (!m_transport.uniqueId(i).isEmpty())
            onServer.insert(m_transport.uniqueId(i));
    }
    // Only a listing with every mail's id tells which staged mails are gone.
    if (onServer.size() == count)
        inbox.forgetIdsExcept(accountName, onServer);
    const QSet<QString> staged = inbox.stagedIds(accountName);

    for (int i = 1; i <= count; ++i) {
        const QString uid = m_transport.uniqueId(i);
        if (uid.isEmpty() || !staged.contains(uid)) {
            QByteArray raw;
            try {
                raw = retried(Run::Receive, [&] { return m_transport.retrieve(i); });
            } catch (const transport::TransportError &e) {
                if (e.number() == errors::NoSuchMessage)
                    continue;
                throw;
            }
            stage(account, raw, uid, ownAddresses);
        }
        // Only now is the mail's row and every file of it on disk.
        if (!m_ctx.leaveMessages)
            retried(Run::Receive, [&] { m_transport.deleteMessage(i); });
    }
    m_transport.disconnect();
}

QString ReceiveRun::receivedFolder(qint32 msgId) const
{
    const QString root = m_ctx.attachmentsPath.trimmed();
    if (root.isEmpty())
        throw platform::ComError(
            errors::Internal, QStringLiteral("Server Component"),
            QStringLiteral("A received mail has attachments, but no "
                           "attachments folder is set (tConfig.sAttachmentsPath)."));
    return QDir(root).filePath(QStringLiteral("Received Messages/%1").arg(msgId));
}

void ReceiveRun::stage(const Row &account, const QByteArray &raw, const QString &uid,
                       const QStringList &ownAddresses)
{
    using namespace receiptrules;
    const ReceivedMail mail = ReceivedMail::parse(raw);

    StagedMail s;
    s.msgId = platform::db::NextAutoNumber(QStringLiteral("Messages"), *m_ctx.db);
    const int parts = mail.partCount();
    QString folder;
    try {
        QString body;
        if (parts != 0 || mail.malformed) {
            folder = receivedFolder(s.msgId);
            if (!QDir().mkpath(folder))
                throw transport::TransportError(
                    errors::Internal, QStringLiteral("Cannot make the folder \"%1\".").arg(folder));
            body = mail.body.trimmed();
            if (account.toInt(QStringLiteral("nServerType")) == 0)
                body = cutMarkedSections(body);
            body = body.trimmed();
            for (const transport::MailPart &part : mail.attachments) {
                if (!part.fileName.trimmed().isEmpty())
                    transport::saveAttachment(folder, part.fileName, part.content);
            }
            if (mail.malformed)
                transport::saveAttachment(folder, RawMessageName, raw);
            transport::syncFolder(folder);
            transport::syncFolder(QFileInfo(folder).absolutePath());
        } else {
            body = mail.body.trimmed();
        }

        s.body = body + QLatin1Char(' ');
        s.from = mail.from;
        s.to = mail.to;
        s.cc = mail.cc;
        s.bcc = mail.bcc;
        s.replyTo = mail.replyTo;
        s.subject = mail.subject;
        s.escalate = isEscalation(mail.subject);
        s.threadId = s.escalate ? escalationThread(mail.subject) : 0;
        s.trimmedSubject = trimmedSubject(mail.subject);
        s.received = platform::dates::nowSeconds();
        s.attachmentCount = (parts == 0 ? 0 : parts - 1) + (mail.malformed ? 1 : 0);
        s.accountName = account.text(QStringLiteral("sDisplayName"));
        s.noAutoReply = !mayAcknowledge(mail, ownAddresses);
        InboxStore(*m_ctx.db).stage(s, uid);
    } catch (...) {
        // The mail stays on the server; its number is not used again.
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
        throw;
    }
}

} // namespace mailflow
