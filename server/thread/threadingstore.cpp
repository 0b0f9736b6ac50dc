#include "server/thread/threadingstore.h"

#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/mail/mailaddress.h"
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
    if (auto it = m_customerByKey.constFind(key); it != m_customerByKey.constEnd())
        return it.value();
    // A row whose key is missing was written by someone who did not key it:
    // key it now, so it is found by its address from here on.
    const auto rows = m_db.query(QStringLiteral("SELECT nCustID, nrefCustid, sEMail, sEMailKey "
                                                "FROM tCustomer WHERE sEMailKey = ? OR sEMailKey "
                                                "IS NULL ORDER BY nCustID"),
                                 {key});
    std::optional<qint32> found;
    for (const auto &row : rows) {
        QString rowKey = row.text(QStringLiteral("sEMailKey"));
        if (row.isNull(QStringLiteral("sEMailKey"))) {
            rowKey = platform::mail::addressKey(row.text(QStringLiteral("sEMail")));
            m_db.execute(QStringLiteral("UPDATE tCustomer SET sEMailKey = ? WHERE nCustID = ?"),
                         {storedKey(rowKey), row.toInt(QStringLiteral("nCustID"))});
        }
        if (!found && rowKey == key)
            found = row.toInt(QStringLiteral("nrefCustid"));
    }
    if (found)
        m_customerByKey.insert(key, *found);
    return found;
}

qint32 ThreadingStore::addCustomer(const QString &text)
{
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Customers"), m_db);
    const QString key = platform::mail::addressKey(text);
    m_db.execute(
        QStringLiteral("INSERT INTO tCustomer (nCustID, sFirstName, smiddleinitial, "
                       "sLastName, sSuffix, sTitle, sDisplayname, sEMail, sEMailKey, "
                       "nCustType, nrefCustid) VALUES (?, ?, '', '', '', '', ?, ?, ?, ?, ?)"),
        {id, text, text, text, storedKey(key), CustomerType, id});
    if (!key.isEmpty())
        m_customerByKey.insert(key, id);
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

qint32 ThreadingStore::addThread(const QString &trimmedSubject, const QString &state,
                                 qint32 lastMessageId, qint32 customer, const QDateTime &now)
{
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Threads"), m_db);
    m_db.execute(
        QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nAge, nStatus, "
                       "sState, nOwnerId, dtOpenedDate, nLastMessageId, nCustomerId, "
                       "dtLastUpdatedDate) VALUES (?, ?, 0, 1, ?, 0, ?, ?, ?, ?)"),
        {id, trimmedSubject + QLatin1Char(' '), state, now, lastMessageId, customer, now.date()});
    m_threadExists.insert(id, true);
    return id;
}

void ThreadingStore::joinThread(qint32 threadId, int status, qint32 messageId)
{
    m_db.execute(QStringLiteral("UPDATE tThread SET nStatus = ?, nLastMessageId = ? WHERE "
                                "nThreadId = ?"),
                 {status, messageId, threadId});
}

} // namespace thread
