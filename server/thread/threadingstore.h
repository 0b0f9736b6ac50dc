#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace thread {

// The customer and thread steps that both threading passes share. One object
// serves one pass: what it finds or adds is remembered until the pass ends, so
// a customer or thread made for one mail is found by the next.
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
    // Adds a customer whose first name, display name and e-mail are `text`;
    // returns its number, which is also its own nrefCustid.
    qint32 addCustomer(const QString &text);
    // Added by this pass, so it has no stored mail yet.
    bool isNewCustomer(qint32 number) const { return m_newCustomers.contains(number); }

    bool threadExists(qint32 threadId);
    // A new open thread on `state`, unassigned, opened `now`; returns its number.
    qint32 addThread(const QString &trimmedSubject, const QString &state, qint32 lastMessageId,
                     qint32 customer, const QDateTime &now);
    // A mail joins the thread: its status becomes `status`, its newest mail the mail.
    void joinThread(qint32 threadId, int status, qint32 messageId);

private:
    platform::db::Database &m_db;
    QHash<QString, qint32> m_customerByKey;
    QSet<qint32> m_newCustomers;
    QHash<qint32, bool> m_threadExists;
};

} // namespace thread
