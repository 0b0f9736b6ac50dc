#include "server/thread/incomingpass.h"

#include "platform/db/database.h"
#include "platform/db/datesql.h"
#include "platform/db/rowbatch.h"
#include "platform/db/threadrowlocks.h"
#include "platform/mail/mailaddress.h"
#include "server/thread/threadingstore.h"

#include <algorithm>

namespace thread {

using platform::db::Database;

namespace {

constexpr int FollowUp = 2;

QString batchKey(const QString &addressKey, const QString &subject)
{
    return addressKey + QLatin1Char('\n') + subject;
}

} // namespace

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
    m_bySenderAndSubject.clear();
    QSet<QString> keys, subjects;
    QSet<qint32> threads;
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
        m_bySenderAndSubject[batchKey(s.fromKey, s.trimmedSubject)].append(m_staged.size());
        if (!s.fromKey.isEmpty()) {
            keys << s.fromKey;
            subjects << s.trimmedSubject.trimmed();
        }
        if (s.threadId > 0)
            threads << s.threadId;
        m_staged.append(s);
    }
    store.prefetchCustomers(keys);
    readCandidates(subjects, threads);
    holdThreads(subjects, threads);
    store.prefetchThreads(threads);
    readLastSent(threads);

    for (Staged &mail : m_staged)
        file(mail, store, initialState);
    store.flush();
    writeBack();
    return true;
}

void IncomingPass::readCandidates(const QSet<QString> &subjects, QSet<qint32> &threads)
{
    m_candidates.clear();
    // No ORDER BY: with a list of subjects an engine may rather walk the whole
    // table in key order than sort the few rows found by the subject index.
    auto rows = platform::db::RowBatch::selectIn(
        m_db,
        QStringLiteral("SELECT nMsgId, sTrimmedSubject, nThreadId, "
                       "nOwnerId, sTo, sFrom FROM tMessages WHERE "
                       "sTrimmedSubject IN (%1) AND nMsgId > 0"),
        QVariantList(subjects.cbegin(), subjects.cend()));
    QList<std::pair<QString, Candidate>> found;
    for (const auto &row : rows) {
        Candidate c{row.toInt(QStringLiteral("nMsgId")), row.toInt(QStringLiteral("nThreadId")),
                    row.toInt(QStringLiteral("nOwnerId")), row.text(QStringLiteral("sTo")),
                    platform::mail::addressKey(row.text(QStringLiteral("sFrom")))};
        if (c.threadId > 0)
            threads << c.threadId;
        found.append({row.text(QStringLiteral("sTrimmedSubject")), c});
    }
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.second.msgId < b.second.msgId; });
    for (const auto &[subject, c] : std::as_const(found))
        m_candidates[subject].append(c);
}

// The threads a mail may join are held to the end of the transaction before the owners it
// takes are read: an assignment of one either committed before and is read here, or waits
// for this pass and then moves the mails filed with it too. The candidates are read again
// once held, and so are the threads they bring, until every thread read is held.
void IncomingPass::holdThreads(const QSet<QString> &subjects, QSet<qint32> &threads)
{
    if (platform::db::rowLockSql(m_db.dialect()).isEmpty())
        return;
    QSet<qint32> held;
    while (held.size() < threads.size()) {
        QList<qint32> ids;
        for (qint32 id : std::as_const(threads)) {
            if (!held.contains(id))
                ids.append(id);
        }
        platform::db::holdThreadRows(m_db, ids);
        for (qint32 id : std::as_const(ids))
            held.insert(id);
        readCandidates(subjects, threads);
    }
}

void IncomingPass::readLastSent(const QSet<qint32> &threads)
{
    m_lastSent.clear();
    for (qint32 id : threads)
        m_lastSent.insert(id, 0);
    const auto rows = platform::db::RowBatch::selectIn(
        m_db,
        QStringLiteral("SELECT nThreadId, MAX(nMsgId) AS nLastSent FROM tMessages WHERE "
                       "nDirection = 2 AND nThreadId IN (%1) GROUP BY nThreadId"),
        QVariantList(threads.cbegin(), threads.cend()));
    for (const auto &row : rows)
        m_lastSent.insert(row.toInt(QStringLiteral("nThreadId")),
                          row.toInt(QStringLiteral("nLastSent")));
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
        m.referenceId = lastSentIn(m.threadId, store);

    mail.customer = *customer;
    mail.threadId = m.threadId;
    mail.referenceId = m.referenceId;
    mail.ownerId = m.ownerId;
}

void IncomingPass::writeBack()
{
    QList<QVariantList> filed;
    for (const Staged &mail : std::as_const(m_staged))
        filed.append({mail.msgId, mail.threadId, mail.referenceId, mail.customer, mail.ownerId});
    const QString integer = QStringLiteral("INTEGER");
    platform::db::RowBatch::update(m_db, QStringLiteral("tTempInbox"),
                                   {QStringLiteral("nMsgId"), QStringLiteral("nThreadId"),
                                    QStringLiteral("nReferenceMsgId"), QStringLiteral("nRefCustId"),
                                    QStringLiteral("nOwnerId")},
                                   {integer, integer, integer, integer, integer}, filed);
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
    for (qsizetype i : m_bySenderAndSubject.value(batchKey(key, subject))) {
        const Staged &s = m_staged.at(i);
        if (usableThread(s.threadId, store))
            return Match{s.threadId, s.referenceId, s.ownerId};
    }
    return std::nullopt;
}

// The first stored mail with the trimmed subject that was sent to the address,
// else the first that came from it, among mails of threads that exist.
std::optional<IncomingPass::Match>
IncomingPass::storedMatch(const QString &key, const QString &subject, ThreadingStore &store)
{
    if (key.isEmpty())
        return std::nullopt;
    std::optional<Match> fromSender;
    for (const Candidate &c : m_candidates.value(subject)) {
        const bool sentTo = platform::mail::listHasAddressKey(c.to, key);
        const bool cameFrom = !fromSender && c.fromKey == key;
        if (!(sentTo || cameFrom) || !usableThread(c.threadId, store))
            continue;
        const Match m{c.threadId, 0, c.ownerId};
        if (sentTo)
            return m;
        fromSender = m;
    }
    return fromSender;
}

// The owner of the customer's first stored mail in any of its threads. Read
// in two steps and compared here: a join ordered by message number may be
// planned as a walk through all stored mails.
qint32 IncomingPass::firstOwnerOf(qint32 customer)
{
    QVariantList threads;
    for (const auto &row : m_db.query(QStringLiteral("SELECT nThreadId FROM tThread WHERE "
                                                     "nCustomerId = ?"),
                                      {customer}))
        threads << row.value(QStringLiteral("nThreadId"));
    const auto mails = platform::db::RowBatch::selectIn(
        m_db, QStringLiteral("SELECT nMsgId, nOwnerId FROM tMessages WHERE nThreadId IN (%1)"),
        threads);
    const auto first =
        std::min_element(mails.cbegin(), mails.cend(), [](const auto &a, const auto &b) {
            return a.toInt(QStringLiteral("nMsgId")) < b.toInt(QStringLiteral("nMsgId"));
        });
    return first == mails.cend() ? 0 : first->toInt(QStringLiteral("nOwnerId"));
}

// The last mail sent in the thread (0: none).
qint32 IncomingPass::lastSentIn(qint32 threadId, ThreadingStore &store)
{
    if (auto it = m_lastSent.constFind(threadId); it != m_lastSent.constEnd())
        return it.value();
    if (store.isNewThread(threadId))
        return 0;
    const QVariant last = m_db.scalar(QStringLiteral("SELECT MAX(nMsgId) FROM tMessages WHERE "
                                                     "nThreadId = ? AND nDirection = 2"),
                                      {threadId});
    return last.isNull() ? 0 : last.toInt();
}

} // namespace thread
