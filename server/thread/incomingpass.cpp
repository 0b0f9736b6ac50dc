#include "server/thread/incomingpass.h"

#include "platform/db/database.h"
#include "platform/mail/mailaddress.h"
#include "server/thread/threadingstore.h"

namespace thread {

using platform::db::Database;

namespace {
constexpr int FollowUp = 2;
}

IncomingPass::IncomingPass(Database &db, QDateTime now) : m_db(db), m_now(std::move(now)) {}

bool IncomingPass::run()
{
    const auto rows = m_db.query(QStringLiteral("SELECT nMsgId, nThreadId, nReferenceMsgId, "
                                                "nOwnerId, sFrom, sTrimmedSubject, bEscalate "
                                                "FROM tTempInbox ORDER BY nMsgId"));
    if (rows.isEmpty())
        return false;
    ThreadingStore store(m_db);
    const QString initialState = store.initialState();
    m_staged.clear();
    for (const auto &row : rows) {
        Staged s;
        s.msgId = row.toInt(QStringLiteral("nMsgId"));
        s.threadId = row.toInt(QStringLiteral("nThreadId"));
        s.referenceId = row.toInt(QStringLiteral("nReferenceMsgId"));
        s.ownerId = row.toInt(QStringLiteral("nOwnerId"));
        s.from = row.text(QStringLiteral("sFrom"));
        s.fromKey = platform::mail::addressKey(s.from);
        s.trimmedSubject = row.text(QStringLiteral("sTrimmedSubject"));
        s.escalate = row.flag(QStringLiteral("bEscalate"));
        m_staged.append(s);
    }
    for (Staged &mail : m_staged)
        file(mail, store, initialState);
    return true;
}

void IncomingPass::file(Staged &mail, ThreadingStore &store, const QString &initialState)
{
    Match m;
    const QString &key = mail.fromKey;
    std::optional<qint32> customer = store.findCustomer(key);
    if (!customer)
        customer = store.addCustomer(mail.from);

    if (mail.escalate && usableThread(mail.threadId, store))
        m.threadId = mail.threadId;
    const QString subject = mail.trimmedSubject.trimmed();
    if (auto batch = batchMatch(key, subject, store))
        m = *batch;
    if (m.threadId < 0) {
        if (auto stored = storedMatch(key, subject, store))
            m = *stored;
    }

    if (m.threadId > 0) {
        store.joinThread(m.threadId, FollowUp, mail.msgId);
    } else {
        m.ownerId = store.isNewCustomer(*customer) ? 0 : firstOwnerOf(*customer);
        m.referenceId = 0;
        m.threadId =
            store.addThread(mail.trimmedSubject, initialState, mail.msgId, *customer, m_now);
    }
    if (m.ownerId != 0 && m.referenceId == 0)
        m.referenceId = lastSentIn(m.threadId);

    m_db.execute(QStringLiteral("UPDATE tTempInbox SET nThreadId = ?, nReferenceMsgId = ?, "
                                "nRefCustId = ?, nOwnerId = ? WHERE nMsgId = ?"),
                 {m.threadId, m.referenceId, *customer, m.ownerId, mail.msgId});
    mail.threadId = m.threadId;
    mail.referenceId = m.referenceId;
    mail.ownerId = m.ownerId;
}

// A thread number a mail may be filed under: one that names a thread. A number
// naming none would leave the mail stored but listed in no folder.
bool IncomingPass::usableThread(qint32 threadId, ThreadingStore &store)
{
    return threadId > 0 && store.threadExists(threadId);
}

// The first staged mail of the batch, as the pass has left it so far, from
// the same address with the same trimmed subject and a thread.
std::optional<IncomingPass::Match>
IncomingPass::batchMatch(const QString &key, const QString &subject, ThreadingStore &store)
{
    if (key.isEmpty())
        return std::nullopt;
    for (const Staged &s : std::as_const(m_staged)) {
        if (s.fromKey == key && s.trimmedSubject == subject && usableThread(s.threadId, store))
            return Match{s.threadId, s.referenceId, s.ownerId};
    }
    return std::nullopt;
}

// The first stored mail with the trimmed subject that was sent to the address,
// else the first that came from it; the reference stays for the caller.
std::optional<IncomingPass::Match>
IncomingPass::storedMatch(const QString &key, const QString &subject, ThreadingStore &store)
{
    if (key.isEmpty())
        return std::nullopt;
    const auto rows = m_db.query(QStringLiteral("SELECT nMsgId, nThreadId, nOwnerId, sTo, sFrom "
                                                "FROM tMessages WHERE sTrimmedSubject = ? AND "
                                                "nMsgId > 0 ORDER BY nMsgId"),
                                 {subject});
    std::optional<Match> fromSender;
    for (const auto &row : rows) {
        const qint32 threadId = row.toInt(QStringLiteral("nThreadId"));
        if (!usableThread(threadId, store))
            continue;
        const Match m{threadId, 0, row.toInt(QStringLiteral("nOwnerId"))};
        if (platform::mail::listHasAddressKey(row.text(QStringLiteral("sTo")), key))
            return m;
        if (!fromSender && platform::mail::addressKey(row.text(QStringLiteral("sFrom"))) == key)
            fromSender = m;
    }
    return fromSender;
}

// The owner of the customer's first stored mail in any of its threads.
qint32 IncomingPass::firstOwnerOf(qint32 customer)
{
    const QVariant owner = m_db.scalar(
        QStringLiteral("SELECT nOwnerId FROM tMessages WHERE nMsgId = (SELECT MIN(m.nMsgId) FROM "
                       "tThread t JOIN tMessages m ON m.nThreadId = t.nThreadId WHERE "
                       "t.nCustomerId = ?)"),
        {customer});
    return owner.isNull() ? 0 : owner.toInt();
}

qint32 IncomingPass::lastSentIn(qint32 threadId)
{
    const QVariant last = m_db.scalar(QStringLiteral("SELECT MAX(nMsgId) FROM tMessages WHERE "
                                                     "nThreadId = ? AND nDirection = 2"),
                                      {threadId});
    return last.isNull() ? 0 : last.toInt();
}

} // namespace thread
