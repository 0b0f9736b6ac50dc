#include "server/mailflow/receiverun.h"

#include "platform/core/dates.h"
#include "platform/core/filemodes.h"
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
#include "server/mailflow/staginglock.h"
#include "server/transport/attachmentfile.h"
#include "server/transport/receivedmail.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>
#include <future>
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
        // Asked for by name from the menu, a waiting account is fetched at once.
        if (wanted.isEmpty() && m_holds.waits(account.text(QStringLiteral("sDisplayName")),
                                              settingsOf(account), [this] { return freeBytes(); }))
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
            report(e, Run::Receive, account.text(QStringLiteral("sDisplayName")));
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
    m_step = Step::LogOn;
    m_transport.setPassword(passwordOf(account, Run::Receive));
    m_transport.setTimeout(120);
    m_transport.setAuthenticate(false);
    retried(Run::Receive, [&] { m_transport.connect(); });
    m_step = Step::Retrieval;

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
    steps.batchMails = m_ctx.batchMails;
    FetchAhead ahead(std::move(steps));
    const auto nextBatch = [&] {
        const ProfiledStep step(profile, &ReceiptProfile::waiting);
        return ahead.next([this] { m_transport.callWaitHandler(); });
    };
    // Reading a batch changes nothing outside memory, so the next one is read
    // on a thread of its own while this one is staged: a mail still becomes
    // durable, and leaves the server, with its own batch only.
    const auto readAhead = [profile](QList<SessionMail> mails) {
        return std::async(std::launch::async, [profile, mails = std::move(mails)]() mutable {
            return readBatch(std::move(mails), profile);
        });
    };
    std::future<ReadBatch> reading;
    if (std::optional<QList<SessionMail>> first = nextBatch())
        reading = readAhead(std::move(*first));
    int fetched = 0;
    int stored = 0;
    std::optional<BatchOutcome> storeFailure;
    // The download's failure comes after the batches before it, as it would have.
    std::exception_ptr downloadFailure;
    while (reading.valid()) {
        ReadBatch batch = [&] {
            const ProfiledStep step(profile, &ReceiptProfile::waiting);
            return reading.get();
        }();
        try {
            if (std::optional<QList<SessionMail>> more = nextBatch())
                reading = readAhead(std::move(*more));
        } catch (...) {
            downloadFailure = std::current_exception();
        }
        m_step = Step::Store;
        BatchOutcome outcome = stageBatch(account, batch, ownAddresses);
        m_step = Step::Retrieval;
        fetched += outcome.fetched;
        stored += outcome.stored;
        // Only now are the rows and every file of these mails on disk.
        if (!m_ctx.leaveMessages)
            ahead.remove(wholeOnDisk(accountName, outcome.done));
        // A failed store stops the account first: nothing more would have been downloaded.
        if (outcome.storeFailed) {
            storeFailure = std::move(outcome);
            ahead.stop();
            break;
        }
        if (downloadFailure)
            std::rethrow_exception(downloadFailure);
    }
    ahead.finish();
    m_transport.disconnect();

    if (storeFailure) {
        m_holds.hold(accountName, settingsOf(account), freeBytes(), storeFailure->neededBytes);
        log(logtexts::accountWaits(accountName, logtexts::WaitReason::StoreFailed,
                                   AccountHolds::PollsHeld));
    } else if (fetched > 0 && stored == 0) {
        m_holds.hold(accountName, settingsOf(account));
        log(logtexts::accountWaits(accountName, logtexts::WaitReason::NothingStored,
                                   AccountHolds::PollsHeld));
    } else {
        m_holds.release(accountName);
    }
}

QList<int> ReceiveRun::wholeOnDisk(const QString &account, const QList<DoneMail> &done)
{
    constexpr int IdsPerQuery = 400;
    QList<DoneMail> mails = done;
    // Mails staged by an earlier session: the number they were staged under.
    if (std::any_of(mails.cbegin(), mails.cend(), [](const DoneMail &m) { return !m.msgId; })) {
        QHash<QString, qint32> numbers;
        for (const Row &row : m_ctx.db->query(
                 QStringLiteral("SELECT sUidl, nMsgId FROM tPopUidl WHERE sAccountName = ?"),
                 {account}))
            numbers.insert(row.text(QStringLiteral("sUidl")), row.toInt(QStringLiteral("nMsgId")));
        for (DoneMail &m : mails) {
            if (!m.msgId)
                m.msgId = numbers.value(m.uid);
        }
    }
    struct Stored
    {
        qint32 attachments = 0;
        bool staged = false; // still in tTempInbox
    };
    QHash<qint32, Stored> rows;
    for (qsizetype from = 0; from < mails.size(); from += IdsPerQuery) {
        QStringList marks;
        QVariantList params;
        for (const DoneMail &m : mails.mid(from, IdsPerQuery)) {
            if (m.msgId) {
                marks.append(QStringLiteral("?"));
                params.append(m.msgId);
            }
        }
        if (params.isEmpty())
            continue;
        const QString in = marks.join(QLatin1Char(','));
        for (const Row &row : m_ctx.db->query(
                 QStringLiteral("SELECT nMsgId, nAttachmentCount, 1 AS bStaged FROM tTempInbox "
                                "WHERE nMsgId IN (%1) UNION ALL SELECT nMsgId, nAttachmentCount, "
                                "0 FROM tMessages WHERE nMsgId IN (%1)")
                     .arg(in),
                 params + params))
            rows.insert(row.toInt(QStringLiteral("nMsgId")),
                        Stored{row.toInt(QStringLiteral("nAttachmentCount")),
                               row.flag(QStringLiteral("bStaged"))});
    }

    QList<int> whole;
    QList<DoneMail> broken;
    for (const DoneMail &m : std::as_const(mails)) {
        // A mail staged before its number was kept in tPopUidl cannot be checked.
        if (!m.msgId) {
            whole.append(m.number);
            continue;
        }
        const auto row = rows.constFind(m.msgId);
        QString reason;
        if (row == rows.cend()) {
            reason = QStringLiteral("no row of number %1 is stored").arg(m.msgId);
        } else if (row->attachments > 0) {
            const QString folder = receivedFolder(m.msgId);
            const qsizetype files = QDir(folder).entryList(QDir::Files | QDir::Hidden).size();
            if (files < row->attachments)
                reason = QStringLiteral("%1 of its %2 files are missing from \"%3\"")
                             .arg(row->attachments - files)
                             .arg(row->attachments)
                             .arg(QDir::toNativeSeparators(folder));
        }
        if (reason.isEmpty()) {
            whole.append(m.number);
            continue;
        }
        log(logtexts::notWhole(account, m.uid, m.number, reason));
        broken.append(m);
    }
    if (!broken.isEmpty()) {
        platform::db::Transaction tx(*m_ctx.db);
        for (const DoneMail &m : std::as_const(broken)) {
            if (!m.uid.isEmpty())
                m_ctx.db->execute(
                    QStringLiteral("DELETE FROM tPopUidl WHERE sAccountName = ? AND sUidl = ?"),
                    {account, m.uid});
            // Not filed yet: staged again whole when it is fetched again. A filed row stays.
            if (rows.value(m.msgId).staged)
                m_ctx.db->execute(QStringLiteral("DELETE FROM tTempInbox WHERE nMsgId = ?"),
                                  {m.msgId});
        }
        tx.commit();
    }
    return whole;
}

QByteArray ReceiveRun::settingsOf(const Row &account) const
{
    QStringList parts{m_ctx.attachmentsPath};
    for (int i = 0; i < account.size(); ++i)
        parts.append(account.value(i).toString());
    return parts.join(QChar(0)).toUtf8();
}

qint64 ReceiveRun::freeBytes() const
{
    const QString root = m_ctx.attachmentsPath.trimmed();
    if (root.isEmpty())
        return -1;
    // The folder may not be made yet: the nearest folder that is.
    QFileInfo at(QDir(root).absolutePath());
    while (!at.exists() && !at.isRoot())
        at = QFileInfo(at.absolutePath());
    const QStorageInfo storage(at.absoluteFilePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

ReceiveRun::ReadBatch ReceiveRun::readBatch(QList<SessionMail> batch, ReceiptProfile *profile)
{
    ReadBatch result;
    result.mails = std::move(batch);
    QList<const SessionMail *> fetched;
    for (const SessionMail &f : std::as_const(result.mails)) {
        if (f.fetched)
            fetched.append(&f);
    }
    result.read.resize(size_t(fetched.size()));
    parallelFor(fetched.size(), [&](qsizetype i) {
        const ProfiledStep step(profile, &ReceiptProfile::parse);
        result.read[size_t(i)] = ReceivedMail::parse(fetched[i]->raw);
    });
    return result;
}

ReceiveRun::BatchOutcome ReceiveRun::stageBatch(const Row &account, ReadBatch &batch,
                                                const QStringList &ownAddresses)
{
    BatchOutcome outcome;
    QList<const SessionMail *> fetched;
    for (const SessionMail &f : std::as_const(batch.mails)) {
        if (f.fetched)
            fetched.append(&f);
        else
            outcome.done.append({f.number, f.uid, 0}); // staged by an earlier session
    }
    const qsizetype n = fetched.size();
    outcome.fetched = int(n);
    // Writing the files runs on a few threads; the numbers and the rows stay
    // on this one, which owns the connection.
    std::vector<ReceivedMail> &mails = batch.read;
    ReceiptProfile *const profile = m_ctx.profile.get();

    const QString accountName = account.text(QStringLiteral("sDisplayName"));
    const auto leftOnServer = [&](qsizetype i, const QString &reason) {
        log(logtexts::leftOnServer(accountName, fetched[i]->uid, fetched[i]->number, reason));
    };
    std::vector<std::optional<StagedMail>> rows(static_cast<size_t>(n));
    std::vector<QString> folderOf(static_cast<size_t>(n));
    std::vector<WrittenFiles> written(static_cast<size_t>(n));
    QStringList folders;
    const auto dropFolder = [&](qsizetype i) {
        QDir(folderOf[size_t(i)]).removeRecursively();
        folders.removeOne(folderOf[size_t(i)]);
        folderOf[size_t(i)].clear();
    };
    // From the first file written to the rows' commit: no sweep takes the folders meanwhile.
    const StagingHold hold(*m_ctx.db, m_ctx.attachmentsPath);
    try {
        InboxStore inbox(*m_ctx.db);
        const auto hasFiles = [](const ReceivedMail &mail) {
            return mail.partCount() != 0 || mail.malformed;
        };
        const bool filesToWrite = !m_ctx.attachmentsPath.trimmed().isEmpty() &&
                                  std::any_of(mails.cbegin(), mails.cend(), hasFiles);
        const auto number = [&] {
            const ProfiledStep step(profile, &ReceiptProfile::inserts);
            for (qsizetype i = 0; i < n; ++i) {
                const ReceivedMail &mail = mails[size_t(i)];
                if (hasFiles(mail) && m_ctx.attachmentsPath.trimmed().isEmpty())
                    continue; // left on the server below, in its place in the batch
                rows[size_t(i)] = stagedRow(account, *fetched[i], mail, ownAddresses);
                if (hasFiles(mail)) {
                    folderOf[size_t(i)] = receivedFolder(rows[size_t(i)]->msgId);
                    folders.append(folderOf[size_t(i)]);
                }
            }
        };
        // The numbers name the folders: then they are drawn in a short transaction of their
        // own first. A batch without files draws them with its rows.
        if (filesToWrite) {
            platform::db::Transaction numbers(*m_ctx.db);
            number();
            numbers.commit();
        }
        std::optional<platform::db::Transaction> tx;
        if (!filesToWrite) {
            tx.emplace(*m_ctx.db);
            number();
        }
        // The files are written, then every file, its folder and the folder that holds them
        // synced at once (the file system gathers those syncs into few journal commits), all
        // before the rows' transaction begins: it holds no file work.
        parallelFor(n, [&](qsizetype i) {
            const ProfiledStep step(profile, &ReceiptProfile::files);
            if (!folderOf[size_t(i)].isEmpty())
                written[size_t(i)] = writeFiles(folderOf[size_t(i)], mails[size_t(i)]);
        });
        QStringList durable;
        for (qsizetype i = 0; i < n; ++i) {
            if (!folderOf[size_t(i)].isEmpty() && written[size_t(i)].storeFailure.isEmpty())
                durable += written[size_t(i)].paths + QStringList{folderOf[size_t(i)]};
        }
        if (!durable.isEmpty()) {
            durable.append(QFileInfo(folders.first()).absolutePath());
            // Up to the attachments folder's own name once a run: a killed run may have made
            // those folders and left them unsynced.
            if (!m_rootSynced) {
                const QString root = QDir(m_ctx.attachmentsPath.trimmed()).absolutePath();
                durable += {root, QFileInfo(root).absolutePath()};
            }
            {
                const ProfiledStep step(profile, &ReceiptProfile::sync);
                parallelDiskWork(durable.size(), [&](qsizetype i) {
                    const ProfiledStep fileStep(profile, &ReceiptProfile::files);
                    transport::syncPath(durable[i]);
                });
            }
            m_rootSynced = true;
            countSync(profile, int(durable.size()));
        }
        // The store failed (a full disk): what comes before that mail is staged, the rest waits.
        qsizetype stop = n;
        for (qsizetype i = 0; i < n && stop == n; ++i) {
            if (!written[size_t(i)].storeFailure.isEmpty())
                stop = i;
        }
        QList<StagedMail> staged;
        for (qsizetype i = 0; i < n; ++i) {
            if (i >= stop) {
                if (!folderOf[size_t(i)].isEmpty())
                    dropFolder(i);
                continue;
            }
            if (!rows[size_t(i)]) {
                leftOnServer(i, noAttachmentsFolder());
                continue;
            }
            StagedMail &row = *rows[size_t(i)];
            if (!folderOf[size_t(i)].isEmpty()) {
                row.attachmentCount = written[size_t(i)].count;
                if (!written[size_t(i)].failure.isEmpty())
                    log(logtexts::keptWhole(row.accountName, fetched[i]->uid, fetched[i]->number,
                                            written[size_t(i)].failure, RawMessageName));
            }
            staged.append(row);
            ++outcome.stored;
            outcome.done.append({fetched[i]->number, fetched[i]->uid, row.msgId});
        }
        if (stop < n) {
            leftOnServer(stop, written[size_t(stop)].storeFailure);
            outcome.storeFailed = true;
            outcome.neededBytes = fetched[stop]->raw.size();
        }
        // Only the rows inside: their files are durable already.
        if (!tx)
            tx.emplace(*m_ctx.db);
        {
            const ProfiledStep step(profile, &ReceiptProfile::inserts);
            inbox.stage(staged);
        }
        const ProfiledStep step(profile, &ReceiptProfile::sync);
        tx->commit();
        countSync(profile);
    } catch (...) {
        // The mails stay on the server; their folders are emptied before a number is used again.
        for (const QString &folder : folders)
            QDir(folder).removeRecursively();
        throw;
    }
    return outcome;
}

QString ReceiveRun::noAttachmentsFolder()
{
    return QStringLiteral("the mail has attachments, but no attachments folder is set "
                          "(tConfig.sAttachmentsPath)");
}

QString ReceiveRun::receivedFolder(qint32 msgId) const
{
    return platform::mail::messageFolder(m_ctx.attachmentsPath.trimmed(),
                                         platform::mail::ReceivedMessagesFolder, msgId);
}

ReceiveRun::WrittenFiles ReceiveRun::writeFiles(const QString &folder, const ReceivedMail &mail)
{
    // A killed run may have left files under this number: no committed row owns them.
    const auto freshFolder = [&] {
        QDir(folder).removeRecursively();
        if (!platform::filemodes::makeSharedFolder(folder))
            throw transport::TransportError(
                errors::Internal, QStringLiteral("Cannot make the folder \"%1\".").arg(folder));
        return transport::AttachmentFolder(folder);
    };
    WrittenFiles result;
    try {
        transport::AttachmentFolder files = freshFolder();
        try {
            // First, so that the raw copy keeps its name and a sender's file of that name is
            // numbered.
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
            if (!e.permanent())
                throw;
            // Only this mail's files cannot be: the mail is kept whole, never left blocking the
            // account.
            transport::AttachmentFolder raw = freshFolder();
            result.paths = {raw.save(RawMessageName, mail.raw)};
            result.count = 1;
            result.failure = e.description();
        }
    } catch (const transport::TransportError &e) {
        // The store itself failed: the mail stays on the server.
        QDir(folder).removeRecursively();
        result = WrittenFiles{};
        result.storeFailure = e.description();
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
