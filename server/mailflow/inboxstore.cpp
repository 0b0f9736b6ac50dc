#include "server/mailflow/inboxstore.h"

#include "platform/db/database.h"
#include "platform/db/rowbatch.h"
#include "platform/db/threadstatuscopy.h"
#include "platform/db/transaction.h"

namespace mailflow {

using platform::db::Database;

QSet<QString> InboxStore::stagedIds(const QString &account)
{
    QSet<QString> ids;
    for (const auto &row :
         m_db.query(QStringLiteral("SELECT sUidl FROM tPopUidl WHERE sAccountName = ?"), {account}))
        ids.insert(row.text(QStringLiteral("sUidl")));
    return ids;
}

QSet<QString> InboxStore::forgetIdsExcept(const QString &account, const QSet<QString> &onServer)
{
    QSet<QString> kept = stagedIds(account);
    QStringList gone;
    for (const QString &id : std::as_const(kept)) {
        if (!onServer.contains(id))
            gone.append(id);
    }
    if (gone.isEmpty())
        return kept;
    // Every mail deleted from the server last run is forgotten now: one commit, not one each.
    platform::db::Transaction tx(m_db);
    for (const QString &id : std::as_const(gone)) {
        m_db.execute(QStringLiteral("DELETE FROM tPopUidl WHERE sAccountName = ? AND sUidl = ?"),
                     {account, id});
        kept.remove(id);
    }
    tx.commit();
    return kept;
}

void InboxStore::stage(const QList<StagedMail> &mails)
{
    QList<QVariantList> rows;
    QList<QVariantList> ids;
    for (const StagedMail &m : mails) {
        rows.append({m.msgId, m.body, m.from, m.to, m.cc, m.bcc, m.replyTo, m.subject, m.escalate,
                     m.threadId, m.trimmedSubject, m.received, m.received, m.attachmentCount,
                     m.accountName, m.noAutoReply, 0, 1, 1});
        if (!m.uid.isEmpty())
            ids.append({m.accountName, m.uid, m.received, m.msgId});
    }
    platform::db::RowBatch::insert(
        m_db, QStringLiteral("tTempInbox"),
        {QStringLiteral("nMsgId"), QStringLiteral("sMsgBody"), QStringLiteral("sFrom"),
         QStringLiteral("sTo"), QStringLiteral("sCc"), QStringLiteral("sBcc"),
         QStringLiteral("sReplyTo"), QStringLiteral("sSubject"), QStringLiteral("bEscalate"),
         QStringLiteral("nThreadId"), QStringLiteral("sTrimmedSubject"),
         QStringLiteral("dtDateOfReceipt"), QStringLiteral("dtDateOfSender"),
         QStringLiteral("nAttachmentCount"), QStringLiteral("sAccountName"),
         QStringLiteral("bNoAutoReply"), QStringLiteral("nDeleteFlag"),
         QStringLiteral("nDirection"), QStringLiteral("nStatus")},
        rows);
    platform::db::RowBatch::insert(m_db, QStringLiteral("tPopUidl"),
                                   {QStringLiteral("sAccountName"), QStringLiteral("sUidl"),
                                    QStringLiteral("dtStaged"), QStringLiteral("nMsgId")},
                                   ids);
}

bool InboxStore::isEmpty()
{
    return !m_db.queryFirst(QStringLiteral("SELECT nMsgId FROM tTempInbox")).has_value();
}

platform::db::RowSet InboxStore::awaitingAcknowledgement()
{
    return m_db.query(QStringLiteral(
        "SELECT nMsgId, sFrom FROM tTempInbox WHERE bNoAutoReply = 0 ORDER BY nMsgId"));
}

void InboxStore::markAcknowledged(qint32 msgId)
{
    m_db.execute(QStringLiteral("UPDATE tTempInbox SET bNoAutoReply = 1 WHERE nMsgId = ?"),
                 {msgId});
}

void InboxStore::fileAll()
{
    m_db.execute(
        QStringLiteral(
            "INSERT INTO tMessages (nMsgId, nThreadId, nReferenceMsgId, sFrom, sTo, sCc, sBcc, "
            "sReplyTo, sSubject, sTrimmedSubject, sMsgBody, dtDateOfReceipt, dtDateOfSender, "
            "nDeleteFlag, nAttachmentCount, nStatus, nOwnerId, nMaskId, nPriority, sAccountName, "
            "nDirection, bEscalate, nThreadStatus) "
            "SELECT nMsgId, nThreadId, nReferenceMsgId, COALESCE(sFrom, ''), COALESCE(sTo, ''), "
            "COALESCE(sCc, ''), COALESCE(sBcc, ''), COALESCE(sReplyTo, ''), "
            "COALESCE(sSubject, ''), COALESCE(sTrimmedSubject, ''), COALESCE(sMsgBody, ''), "
            "dtDateOfReceipt, dtDateOfSender, nDeleteFlag, nAttachmentCount, nStatus, nOwnerId, "
            "nMaskId, nPriority, COALESCE(sAccountName, ''), nDirection, bEscalate, ") +
        platform::db::threadStatusOf(QStringLiteral("tTempInbox.nThreadId")) +
        QStringLiteral(" FROM tTempInbox"));
    m_db.execute(QStringLiteral("DELETE FROM tTempInbox"));
}

} // namespace mailflow
