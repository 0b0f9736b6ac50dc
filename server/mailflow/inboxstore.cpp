#include "server/mailflow/inboxstore.h"

#include "platform/db/database.h"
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

void InboxStore::forgetIdsExcept(const QString &account, const QSet<QString> &onServer)
{
    for (const QString &id : stagedIds(account)) {
        if (!onServer.contains(id))
            m_db.execute(
                QStringLiteral("DELETE FROM tPopUidl WHERE sAccountName = ? AND sUidl = ?"),
                {account, id});
    }
}

void InboxStore::stage(const StagedMail &m, const QString &uid)
{
    platform::db::Transaction tx(m_db);
    m_db.execute(
        QStringLiteral(
            "INSERT INTO tTempInbox (nMsgId, sMsgBody, sFrom, sTo, sCc, sBcc, sReplyTo, sSubject, "
            "bEscalate, nThreadId, sTrimmedSubject, dtDateOfReceipt, dtDateOfSender, nDeleteFlag, "
            "nAttachmentCount, sAccountName, nDirection, nStatus, bNoAutoReply) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1, ?)"),
        {m.msgId, m.body, m.from, m.to, m.cc, m.bcc, m.replyTo, m.subject, m.escalate, m.threadId,
         m.trimmedSubject, m.received, m.received, m.attachmentCount, m.accountName,
         m.noAutoReply});
    if (!uid.isEmpty())
        m_db.execute(
            QStringLiteral("INSERT INTO tPopUidl (sAccountName, sUidl, dtStaged) VALUES (?, ?, ?)"),
            {m.accountName, uid, m.received});
    tx.commit();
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
    m_db.execute(QStringLiteral(
        "INSERT INTO tMessages (nMsgId, nThreadId, nReferenceMsgId, sFrom, sTo, sCc, sBcc, "
        "sReplyTo, sSubject, sTrimmedSubject, sMsgBody, dtDateOfReceipt, dtDateOfSender, "
        "nDeleteFlag, nAttachmentCount, nStatus, nOwnerId, nMaskId, nPriority, sAccountName, "
        "nDirection, bEscalate) "
        "SELECT nMsgId, nThreadId, nReferenceMsgId, COALESCE(sFrom, ''), COALESCE(sTo, ''), "
        "COALESCE(sCc, ''), COALESCE(sBcc, ''), COALESCE(sReplyTo, ''), COALESCE(sSubject, ''), "
        "COALESCE(sTrimmedSubject, ''), COALESCE(sMsgBody, ''), dtDateOfReceipt, dtDateOfSender, "
        "nDeleteFlag, nAttachmentCount, nStatus, nOwnerId, nMaskId, nPriority, "
        "COALESCE(sAccountName, ''), nDirection, bEscalate FROM tTempInbox"));
    m_db.execute(QStringLiteral("DELETE FROM tTempInbox"));
}

} // namespace mailflow
