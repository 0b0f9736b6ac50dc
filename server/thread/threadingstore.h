#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

namespace platform::db {
class Database;
}

namespace thread {

// The customer and thread steps that both threading passes share. One object
// serves one pass: what it finds or adds is remembered until the pass ends, so
// a customer or thread made for one mail is found by the next. New and joined
// rows are written by flush(), which the pass calls at its end (until then
// they are known here only).
class ThreadingStore
{
public:
    // Customers made by threading go to the address book's customer list.
    static constexpr int CustomerType = 1;

    explicit ThreadingStore(platform::db::Database &db);

    // The label new threads start on: the lowest rung of the age ladder above 0
    // minutes. Fails when the ladder has no such rung.
    QString initialState();

    // The customer number (nrefCustid: the default contact of a merged set) of
    // the first customer, by number, whose sEMail holds the address with this
    // key (platform::mail::addressKey). None for an empty key.
    std::optional<qint32> findCustomer(const QString &key);
    // Looks up the customers of these keys at once; findCustomer then answers
    // for them without reading again.
    void prefetchCustomers(const QSet<QString> &keys);
    // Adds a customer whose first name, display name and e-mail are `text`;
    // returns its number, which is also its own nrefCustid.
    qint32 addCustomer(const QString &text);
    // Added by this pass, so it has no stored mail yet.
    bool isNewCustomer(qint32 number) const { return m_newCustomers.contains(number); }

    bool threadExists(qint32 threadId);
    // Looks up these threads at once, for threadExists.
    void prefetchThreads(const QSet<qint32> &threadIds);
    // Added by this pass, so it has no stored mail yet.
    bool isNewThread(qint32 threadId) const { return m_pendingThreads.contains(threadId); }
    // A new open thread on `state`, unassigned, opened `now`; returns its number.
    qint32 addThread(const QString &trimmedSubject, const QString &state, qint32 lastMessageId,
                     qint32 customer, const QDateTime &now);
    // A mail joins the thread: its status becomes `status`, its newest mail the mail.
    void joinThread(qint32 threadId, int status, qint32 messageId);

    // Writes the customers and threads added and the threads joined.
    void flush();

private:
    void keyUnkeyedCustomers();
    void remember(const QString &key, qint32 customer);

    struct NewThread
    {
        QVariantList values; // in the order of the insert's columns
        int status = 1;
        qint32 lastMessageId = 0;
    };
    struct Join
    {
        int status = 0;
        qint32 lastMessageId = 0;
    };

    platform::db::Database &m_db;
    QList<QVariantList> m_pendingCustomers;
    QList<qint32> m_pendingThreadOrder;
    QHash<qint32, NewThread> m_pendingThreads;
    QList<qint32> m_joinOrder;
    QHash<qint32, Join> m_joins;
    bool m_keyed = false;
    QHash<QString, qint32> m_customerByKey;
    QSet<QString> m_keysWithoutCustomer;
    QSet<qint32> m_newCustomers;
    QHash<qint32, bool> m_threadExists;
};

} // namespace thread
