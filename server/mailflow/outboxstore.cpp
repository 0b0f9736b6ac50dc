#include "server/mailflow/outboxstore.h"

#include "platform/db/database.h"
#include "platform/db/threadrowlocks.h"
#include "platform/db/threadstatuscopy.h"

#include <QSet>

namespace mailflow {

platform::db::RowSet OutboxStore::toSend()
{
    return m_db.query(QStringLiteral(
        "SELECT nMsgId, sFrom, sTo, sCc, sBcc, sSubject, sMsgBody, nAttachmentCount, "
        "sMessageId FROM tTempOutbox WHERE nDeleteFlag = 0 AND bSendFailed = 0 AND bSent = 0 "
        "ORDER BY nMsgId"));
}

void OutboxStore::keepMessageId(qint32 msgId, const QString &messageId)
{
    m_db.execute(QStringLiteral("UPDATE tTempOutbox SET sMessageId = ? WHERE nMsgId = ?"),
                 {messageId, msgId});
}

void OutboxStore::markSent(qint32 msgId)
{
    m_db.execute(QStringLiteral("UPDATE tTempOutbox SET bSent = 1 WHERE nMsgId = ?"), {msgId});
}

void OutboxStore::markFailed(qint32 msgId, const QString &error)
{
    m_db.execute(
        QStringLiteral("UPDATE tTempOutbox SET bSendFailed = 1, sSendError = ? WHERE nMsgId = ?"),
        {error, msgId});
}

bool OutboxStore::hasSent()
{
    return m_db.queryFirst(QStringLiteral("SELECT nMsgId FROM tTempOutbox WHERE bSent = 1"))
        .has_value();
}

void OutboxStore::keepUnsentAsTheyAre()
{
    m_unsent.clear();
    m_threads.clear();
    QSet<qint32> sentThreads;
    QList<qint32> queued;
    for (const auto &row : m_db.query(
             QStringLiteral("SELECT nMsgId, nThreadId, nRefCustId, bSent FROM tTempOutbox"))) {
        const qint32 thread = row.toInt(QStringLiteral("nThreadId"));
        queued.append(thread);
        if (row.flag(QStringLiteral("bSent")))
            sentThreads.insert(thread);
        else
            m_unsent.append({row.toInt(QStringLiteral("nMsgId")), thread,
                             row.toInt(QStringLiteral("nRefCustId"))});
    }
    // Every conversation the queue's threading writes, held at once and in one order, so no
    // client's change slips in between and none waits for this run while it waits for them.
    platform::db::holdThreadRows(m_db, queued);
    QSet<qint32> kept;
    for (const Unsent &u : m_unsent) {
        if (u.threadId == 0 || sentThreads.contains(u.threadId) || kept.contains(u.threadId))
            continue;
        kept.insert(u.threadId);
        const auto thread = m_db.queryFirst(
            QStringLiteral("SELECT nStatus, nLastMessageId FROM tThread WHERE nThreadId = ?"),
            {u.threadId});
        if (thread)
            m_threads.append({u.threadId, thread->toInt(QStringLiteral("nStatus")),
                              thread->toInt(QStringLiteral("nLastMessageId"))});
    }
}

void OutboxStore::restoreUnsent()
{
    for (const Unsent &u : m_unsent) {
        const auto now = m_db.queryFirst(
            QStringLiteral("SELECT nThreadId FROM tTempOutbox WHERE nMsgId = ?"), {u.msgId});
        if (!now)
            continue;
        const qint32 made = now->toInt(QStringLiteral("nThreadId"));
        // A thread the pass opened for a mail that is not sent yet: it is
        // opened again when the mail goes out.
        if (made != u.threadId && made != 0)
            m_db.execute(QStringLiteral("DELETE FROM tThread WHERE nThreadId = ?"), {made});
        m_db.execute(
            QStringLiteral("UPDATE tTempOutbox SET nThreadId = ?, nRefCustId = ? WHERE nMsgId = ?"),
            {u.threadId, u.refCustId, u.msgId});
    }
    for (const ThreadState &t : m_threads)
        m_db.execute(QStringLiteral(
                         "UPDATE tThread SET nStatus = ?, nLastMessageId = ? WHERE nThreadId = ?"),
                     {t.status, t.lastMessageId, t.threadId});
    m_unsent.clear();
    m_threads.clear();
}

void OutboxStore::fileSent()
{
    m_db.execute(
        QStringLiteral(
            "INSERT INTO tMessages (nMsgId, nThreadId, nReferenceMsgId, sFrom, sTo, sCc, sBcc, "
            "sReplyTo, sSubject, sTrimmedSubject, sMsgBody, dtDateOfSender, nDeleteFlag, "
            "nAttachmentCount, nOwnerId, nMaskId, nPriority, nDirection, nThreadStatus) "
            "SELECT nMsgId, nThreadId, nReferenceMsgId, COALESCE(sFrom, ''), COALESCE(sTo, ''), "
            "COALESCE(sCc, ''), COALESCE(sBcc, ''), COALESCE(sReplyTo, ''), "
            "COALESCE(sSubject, ''), COALESCE(sTrimmedSubject, ''), COALESCE(sMsgBody, ''), "
            "dtDateOfSender, nDeleteFlag, nAttachmentCount, nOwnerId, nMaskId, nPriority, 2, ") +
        platform::db::threadStatusOf(QStringLiteral("tTempOutbox.nThreadId")) +
        QStringLiteral(" FROM tTempOutbox WHERE bSent = 1"));
    m_db.execute(QStringLiteral("DELETE FROM tTempOutbox WHERE bSent = 1"));
}

} // namespace mailflow
