#include "server/thread/threadingstore.h"

#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/mail/mailaddress.h"
#include "platform/db/rowbatch.h"
#include "server/thread/threadfailure.h"

namespace thread {

using platform::db::Database;

namespace {
// A key is never NULL once written (NULL asks for keying): Qt binds a null
// QString as NULL, so "no address" is bound as the empty text.
QString storedKey(const QString &key)
{
    return key.isNull() ? QStringLiteral("") : key;
}
} // namespace

ThreadingStore::ThreadingStore(Database &db) : m_db(db) {}

QString ThreadingStore::initialState()
{
    const auto row = m_db.queryFirst(QStringLiteral(
        "SELECT sStatus FROM tStatus WHERE nAgeFrom > 0 ORDER BY nAgeFrom, sStatus LIMIT 1"));
    if (!row)
        fail(QStringLiteral("The age ladder (tStatus) has no rung above 0 minutes, so new threads "
                            "have no state to start on"));
    return row->text(QStringLiteral("sStatus"));
}

std::optional<qint32> ThreadingStore::findCustomer(const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    if (!m_customerByKey.contains(key) && !m_keysWithoutCustomer.contains(key))
        prefetchCustomers({key});
    if (auto it = m_customerByKey.constFind(key); it != m_customerByKey.constEnd())
        return it.value();
    return std::nullopt;
}

void ThreadingStore::prefetchCustomers(const QSet<QString> &keys)
{
    keyUnkeyedCustomers();
    QVariantList wanted;
    for (const QString &key : keys) {
        if (!key.isEmpty() && !m_customerByKey.contains(key))
            wanted << key;
    }
    // The first customer by number for each key; sorted here, so that the
    // engine has no reason to walk the whole table in number order.
    const auto rows = platform::db::RowBatch::selectIn(m_db,
                                         QStringLiteral("SELECT sEMailKey, nCustID, nrefCustid "
                                                        "FROM tCustomer WHERE sEMailKey IN (%1)"),
                                         wanted);
    QHash<QString, std::pair<qint32, qint32>> first; // key: (nCustID, nrefCustid)
    for (const auto &row : rows) {
        const QString key = row.text(QStringLiteral("sEMailKey"));
        const qint32 id = row.toInt(QStringLiteral("nCustID"));
        auto it = first.find(key);
        if (it == first.end() || id < it->first)
            first.insert(key, {id, row.toInt(QStringLiteral("nrefCustid"))});
    }
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        remember(it.key(), it->second);
    for (const QVariant &key : std::as_const(wanted)) {
        if (!m_customerByKey.contains(key.toString()))
            m_keysWithoutCustomer.insert(key.toString());
    }
}

void ThreadingStore::remember(const QString &key, qint32 customer)
{
    m_customerByKey.insert(key, customer);
    m_keysWithoutCustomer.remove(key);
}

// A customer whose key is missing was written by someone who did not key it:
// key it now, so it is found by its address from here on.
void ThreadingStore::keyUnkeyedCustomers()
{
    if (m_keyed)
        return;
    m_keyed = true;
    const auto rows = m_db.query(QStringLiteral("SELECT nCustID, sEMail FROM tCustomer WHERE "
                                                "sEMailKey IS NULL"));
    for (const auto &row : rows)
        m_db.execute(QStringLiteral("UPDATE tCustomer SET sEMailKey = ? WHERE nCustID = ?"),
                     {storedKey(platform::mail::addressKey(row.text(QStringLiteral("sEMail")))),
                      row.toInt(QStringLiteral("nCustID"))});
}

qint32 ThreadingStore::addCustomer(const QString &text)
{
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Customers"), m_db);
    const QString key = platform::mail::addressKey(text);
    m_pendingCustomers.append({id, text, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                               QStringLiteral(""), text, text, storedKey(key), CustomerType, id});
    if (!key.isEmpty())
        remember(key, id);
    m_newCustomers.insert(id);
    return id;
}

bool ThreadingStore::threadExists(qint32 threadId)
{
    if (auto it = m_threadExists.constFind(threadId); it != m_threadExists.constEnd())
        return it.value();
    const bool exists = m_db.queryFirst(QStringLiteral("SELECT nThreadId FROM tThread WHERE "
                                                       "nThreadId = ?"),
                                        {threadId})
                            .has_value();
    m_threadExists.insert(threadId, exists);
    return exists;
}

void ThreadingStore::prefetchThreads(const QSet<qint32> &threadIds)
{
    QVariantList wanted;
    for (qint32 id : threadIds) {
        if (!m_threadExists.contains(id))
            wanted << id;
    }
    for (const QVariant &id : std::as_const(wanted))
        m_threadExists.insert(id.toInt(), false);
    const auto rows = platform::db::RowBatch::selectIn(
        m_db, QStringLiteral("SELECT nThreadId FROM tThread WHERE nThreadId IN (%1)"), wanted);
    for (const auto &row : rows)
        m_threadExists.insert(row.toInt(QStringLiteral("nThreadId")), true);
}

qint32 ThreadingStore::addThread(const QString &trimmedSubject, const QString &state,
                                 qint32 lastMessageId, qint32 customer, const QDateTime &now)
{
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Threads"), m_db);
    NewThread t;
    t.values = {id, trimmedSubject + QLatin1Char(' '), state, now, customer, now.date()};
    t.lastMessageId = lastMessageId;
    m_pendingThreads.insert(id, t);
    m_pendingThreadOrder.append(id);
    m_threadExists.insert(id, true);
    return id;
}

void ThreadingStore::joinThread(qint32 threadId, int status, qint32 messageId)
{
    if (auto it = m_pendingThreads.find(threadId); it != m_pendingThreads.end()) {
        it->status = status;
        it->lastMessageId = messageId;
        return;
    }
    if (!m_joins.contains(threadId))
        m_joinOrder.append(threadId);
    m_joins.insert(threadId, Join{status, messageId});
}

void ThreadingStore::flush()
{
    platform::db::RowBatch::insert(
        m_db, QStringLiteral("tCustomer"),
        {QStringLiteral("nCustID"), QStringLiteral("sFirstName"), QStringLiteral("smiddleinitial"),
         QStringLiteral("sLastName"), QStringLiteral("sSuffix"), QStringLiteral("sTitle"),
         QStringLiteral("sDisplayname"), QStringLiteral("sEMail"), QStringLiteral("sEMailKey"),
         QStringLiteral("nCustType"), QStringLiteral("nrefCustid")},
        m_pendingCustomers);
    m_pendingCustomers.clear();

    // A new thread: age 0, unassigned, opened now.
    QList<QVariantList> threads;
    for (qint32 id : std::as_const(m_pendingThreadOrder)) {
        const NewThread &t = m_pendingThreads.value(id);
        threads.append(t.values + QVariantList{t.status, t.lastMessageId, 0, 0});
    }
    platform::db::RowBatch::insert(m_db, QStringLiteral("tThread"),
                     {QStringLiteral("nThreadId"), QStringLiteral("sDescription"),
                      QStringLiteral("sState"), QStringLiteral("dtOpenedDate"),
                      QStringLiteral("nCustomerId"), QStringLiteral("dtLastUpdatedDate"),
                      QStringLiteral("nStatus"), QStringLiteral("nLastMessageId"),
                      QStringLiteral("nAge"), QStringLiteral("nOwnerId")},
                     threads);
    m_pendingThreadOrder.clear();
    m_pendingThreads.clear();

    QList<QVariantList> joins;
    for (qint32 id : std::as_const(m_joinOrder))
        joins.append({id, m_joins.value(id).status, m_joins.value(id).lastMessageId});
    const QString integer = QStringLiteral("INTEGER");
    platform::db::RowBatch::update(
        m_db, QStringLiteral("tThread"),
        {QStringLiteral("nThreadId"), QStringLiteral("nStatus"), QStringLiteral("nLastMessageId")},
        {integer, integer, integer}, joins);
    m_joinOrder.clear();
    m_joins.clear();
}

} // namespace thread
