#include "server/mailflow/receiverun.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"
#include "platform/mail/attachmenttree.h"
#include "server/mailflow/ackpolicy.h"
#include "server/mailflow/fetchahead.h"
#include "server/mailflow/inboxstore.h"
#include "server/mailflow/logtexts.h"
#include "server/mailflow/mailfiling.h"
#include "server/mailflow/parallelwork.h"
#include "server/mailflow/receiptprofile.h"
#include "server/mailflow/receiptrules.h"
#include "server/mailflow/sendrun.h"
#include "server/transport/attachmentfile.h"
#include "server/transport/receivedmail.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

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
    // Every account's address is one of ours; read again only when one account was asked for.
    const platform::db::RowSet everyAccount =
        wanted.isEmpty() ? accounts
                         : m_ctx.db->query(QStringLiteral("SELECT sMailAddress FROM tAccount"));
    QStringList own;
    for (const Row &row : everyAccount) {
        if (!row.text(QStringLiteral("sMailAddress")).trimmed().isEmpty())
            own.append(row.text(QStringLiteral("sMailAddress")));
    }

    std::optional<platform::ComError> aborted;
    for (const Row &account : accounts) {
        if (wanted.isEmpty() && !account.flag(QStringLiteral("bIncludeAccount")))
            continue;
        // One account's failure is reported and the others are still fetched.
        try {
            receiveAccount(account, own);
        } catch (const platform::ComError &e) {
            m_transport.disconnect();
            if (e.number() == errors::Aborted) {
                aborted = e;
                break;
            }
            report(e, Run::Receive);
        }
    }
    // Stopped from the tray: what is staged is still filed, nothing is acknowledged.
    if (aborted) {
        threadAndFileReceived(m_ctx.db, m_ctx.profile.get());
        throw *aborted;
    }

    if (m_ctx.autoReply && !InboxStore(*m_ctx.db).awaitingAcknowledgement().isEmpty())
        SendRun(m_ctx, m_transport, m_secrets).SendAutoReplies();
    threadAndFileReceived(m_ctx.db, m_ctx.profile.get());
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
    const QSet<QString> staged = onServer.size() == count
                                     ? inbox.forgetIdsExcept(accountName, onServer)
                                     : inbox.stagedIds(accountName);

    // The next batch downloads on a thread of its own while this one, which
    // keeps the database connection, stages the batch before.
    ReceiptProfile *const profile = m_ctx.profile.get();
    FetchAhead::Steps steps;
    steps.count = count;
    steps.uidOf = [this](int i) { return m_transport.uniqueId(i); };
    steps.staged = staged;
    steps.fetch = [this, profile](int i) -> std::optional<QByteArray> {
        const ProfiledStep step(profile, &ReceiptProfile::download);
        try {
            return retried(Run::Receive, [&] { return m_transport.retrieve(i); });
        } catch (const transport::TransportError &e) {
            if (e.number() == errors::NoSuchMessage)
                return std::nullopt;
            throw;
        }
    };
    steps.remove = [this](int i) { retried(Run::Receive, [&] { m_transport.deleteMessage(i); }); };
    FetchAhead ahead(std::move(steps));
    const auto nextBatch = [&] {
        const ProfiledStep step(profile, &ReceiptProfile::waiting);
        return ahead.next([this] { m_transport.callWaitHandler(); });
    };
    while (const std::optional<QList<SessionMail>> batch = nextBatch()) {
        stageBatch(account, *batch, ownAddresses);
        // Only now are the rows and every file of these mails on disk.
        if (!m_ctx.leaveMessages) {
            QList<int> numbers;
            for (const SessionMail &m : *batch)
                numbers.append(m.number);
            ahead.remove(numbers);
        }
    }
    ahead.finish();
    m_transport.disconnect();
}

void ReceiveRun::stageBatch(const Row &account, const QList<SessionMail> &batch,
                            const QStringList &ownAddresses)
{
    QList<const SessionMail *> fetched;
    for (const SessionMail &f : batch) {
        if (f.fetched)
            fetched.append(&f);
    }
    const qsizetype n = fetched.size();
    // Reading the mails and writing their files run on a few threads; the
    // numbers and the rows stay on this one, which owns the connection.
    std::vector<ReceivedMail> mails(static_cast<size_t>(n));
    ReceiptProfile *const profile = m_ctx.profile.get();
    parallelFor(n, [&](qsizetype i) {
        const ProfiledStep step(profile, &ReceiptProfile::parse);
        mails[size_t(i)] = ReceivedMail::parse(fetched[i]->raw);
    });

    std::vector<QString> folderOf(static_cast<size_t>(n));
    std::vector<WrittenFiles> written(static_cast<size_t>(n));
    QStringList folders;
    try {
        platform::db::Transaction tx(*m_ctx.db);
        QList<StagedMail> rows;
        std::optional<ProfiledStep> numbering(std::in_place, profile, &ReceiptProfile::inserts);
        for (qsizetype i = 0; i < n; ++i) {
            const ReceivedMail &mail = mails[size_t(i)];
            rows.append(stagedRow(account, *fetched[i], mail, ownAddresses));
            if (mail.partCount() != 0 || mail.malformed) {
                folderOf[size_t(i)] = receivedFolder(rows.last().msgId);
                folders.append(folderOf[size_t(i)]);
            }
        }
        numbering.reset();
        parallelFor(n, [&](qsizetype i) {
            const ProfiledStep step(profile, &ReceiptProfile::files);
            if (!folderOf[size_t(i)].isEmpty())
                written[size_t(i)] = writeFiles(folderOf[size_t(i)], mails[size_t(i)]);
        });
        for (qsizetype i = 0; i < n; ++i) {
            if (folderOf[size_t(i)].isEmpty())
                continue;
            rows[i].attachmentCount = written[size_t(i)].count;
            if (!written[size_t(i)].failure.isEmpty())
                log(logtexts::keptWhole(rows[i].accountName, fetched[i]->uid, fetched[i]->number,
                                        written[size_t(i)].failure, RawMessageName));
        }
        // One durable point for every file of the batch, before its rows commit.
        if (!folders.isEmpty()) {
            const ProfiledStep step(profile, &ReceiptProfile::sync);
            QStringList durable;
            for (qsizetype i = 0; i < n; ++i)
                durable += written[size_t(i)].paths;
            durable += folders;
            // The folders that hold them, up to the attachments folder's own name.
            const QString root = QDir(m_ctx.attachmentsPath.trimmed()).absolutePath();
            durable +=
                {QFileInfo(folders.first()).absolutePath(), root, QFileInfo(root).absolutePath()};
            parallelFor(durable.size(), [&](qsizetype i) { transport::syncPath(durable[i]); });
            countSync(profile, int(durable.size()));
        }
        {
            const ProfiledStep step(profile, &ReceiptProfile::inserts);
            InboxStore(*m_ctx.db).stage(rows);
        }
        const ProfiledStep step(profile, &ReceiptProfile::sync);
        tx.commit();
        countSync(profile);
    } catch (...) {
        // The mails stay on the server; their folders are emptied before a number is used again.
        for (const QString &folder : folders)
            QDir(folder).removeRecursively();
        throw;
    }
}

QString ReceiveRun::receivedFolder(qint32 msgId) const
{
    const QString root = m_ctx.attachmentsPath.trimmed();
    if (root.isEmpty())
        throw platform::ComError(
            errors::Internal, QStringLiteral("Server Component"),
            QStringLiteral("A received mail has attachments, but no "
                           "attachments folder is set (tConfig.sAttachmentsPath)."));
    return platform::mail::messageFolder(root, platform::mail::ReceivedMessagesFolder, msgId);
}

ReceiveRun::WrittenFiles ReceiveRun::writeFiles(const QString &folder, const ReceivedMail &mail)
{
    // A killed run may have left files under this number: no committed row owns them.
    const auto freshFolder = [&] {
        QDir(folder).removeRecursively();
        if (!QDir().mkpath(folder))
            throw transport::TransportError(
                errors::Internal, QStringLiteral("Cannot make the folder \"%1\".").arg(folder));
        return transport::AttachmentFolder(folder);
    };
    transport::AttachmentFolder files = freshFolder();
    WrittenFiles result;
    try {
        // First, so that the raw copy keeps its name and a sender's file of that name is numbered.
        if (mail.malformed) {
            result.paths.append(files.save(RawMessageName, mail.raw));
            ++result.count;
        }
        for (qsizetype i = 0; i < mail.attachments.size(); ++i) {
            const transport::MailPart &part = mail.attachments[i];
            result.paths.append(files.save(part.nameOnDisk(int(i) + 1), part.content));
            ++result.count;
        }
    } catch (const transport::TransportError &e) {
        // The store itself failed: the batch rolls back.
        if (!e.permanent())
            throw;
        // Only this mail's files cannot be: the mail is kept whole, never left blocking the
        // account.
        transport::AttachmentFolder raw = freshFolder();
        result.paths = {raw.save(RawMessageName, mail.raw)};
        result.count = 1;
        result.failure = e.description();
    }
    return result;
}

StagedMail ReceiveRun::stagedRow(const Row &account, const SessionMail &fetched,
                                 const ReceivedMail &mail, const QStringList &ownAddresses)
{
    using namespace receiptrules;
    StagedMail s;
    s.msgId = platform::db::NextAutoNumber(QStringLiteral("Messages"), *m_ctx.db);
    const int parts = mail.partCount();
    QString body = mail.body.trimmed();
    // A mail without parts keeps its text whole.
    if ((parts != 0 || mail.malformed) && account.toInt(QStringLiteral("nServerType")) == 0)
        body = cutMarkedSections(body).trimmed();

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
    // The files written may differ (a mail kept whole): the caller sets the count it wrote.
    s.attachmentCount = (parts == 0 ? 0 : parts - 1) + (mail.malformed ? 1 : 0);
    s.accountName = account.text(QStringLiteral("sDisplayName"));
    s.noAutoReply = !mayAcknowledge(mail, ownAddresses);
    s.uid = fetched.uid;
    return s;
}

} // namespace mailflow
