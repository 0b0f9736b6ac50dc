#pragma once

#include "platform/db/database.h"

#include <QDateTime>

namespace reportstest {

inline QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// A small store built for the edges of the report filters: open, follow-up
// and closed threads of three owners, mails on the first and last second of
// 1 to 7 March 2024 and just outside, a received mail with its reply.
inline void fillReportFixture(platform::db::Database &db)
{
    db.begin();
    for (const auto &[id, login] :
         std::initializer_list<std::pair<int, const char *>>{{3, "carol"}, {5, "eve"}, {7, "gina"}})
        db.execute("INSERT INTO tUserDetails (nUserId, sUserLoginName, sUserFirstName) "
                   "VALUES (?, ?, ?)",
                   {id, QString::fromLatin1(login), QString::fromLatin1(login).toUpper()});
    db.execute("INSERT INTO tCustomer (nCustID, sFirstName, sLastName, sEMail) VALUES "
               "(1, 'Ann', 'Ash', 'ann@example.com'), (2, 'Bob', 'Birch', 'bob@example.com')");
    db.execute("INSERT INTO tCategory (nCategoryId, sCategoryType, sCategorytName) VALUES "
               "(1, 'Billing', 'Money'), (2, 'Support', 'Help')");
    struct Thread
    {
        int id, status;
        const char *state;
        int owner, customer;
        QDateTime opened, closed;
        int last, age;
    };
    const Thread threads[] = {
        {1, 1, "Critical", 3, 1, at(2024, 3, 1, 9), QDateTime(), 11, 100},
        {2, 2, "Just Arrived", 7, 2, at(2024, 3, 2), QDateTime(), 21, 50},
        {3, 1, "Non Critical", 5, 1, at(2024, 2, 29, 12), QDateTime(), 31, 10},
        {4, 0, "Closed", 3, 2, at(2024, 3, 1, 8), at(2024, 3, 7, 23, 30), 41, 0},
        {5, 0, "Closed", 7, 1, at(2024, 2, 1), at(2024, 3, 8), 51, 0},
    };
    for (const Thread &t : threads)
        db.execute(
            "INSERT INTO tThread (nThreadId, nStatus, sState, nOwnerId, nCustomerId, "
            "dtOpenedDate, dtLastClosedDate, nLastMessageId, nAge) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {t.id, t.status, QString::fromLatin1(t.state), t.owner, t.customer, t.opened,
             t.closed.isValid() ? QVariant(t.closed) : QVariant(QMetaType(QMetaType::QDateTime)),
             t.last, t.age});
    struct Mail
    {
        int id, thread, direction, owner, status;
        QDateTime received;
        const char *subject;
    };
    const Mail mails[] = {
        {11, 1, 1, 3, 1, at(2024, 3, 1), "Invoice wrong"},
        {12, 1, 2, 3, 1, at(2024, 3, 1, 10), "Re: Invoice wrong"},
        {13, 1, 1, 3, 1, at(2024, 3, 7, 23, 59, 59), "Still wrong"},
        {21, 2, 1, 7, 2, at(2024, 3, 8), "Login fails"},
        {31, 3, 1, 5, 1, at(2024, 2, 29, 12), "Question"},
        {41, 4, 1, 3, 0, at(2024, 3, 1, 8), "Thanks"},
        {51, 5, 1, 7, 0, at(2024, 2, 1), "Old"},
    };
    for (const Mail &m : mails)
        db.execute("INSERT INTO tMessages (nMsgId, nThreadId, nDirection, nOwnerId, nStatus, "
                   "dtDateOfReceipt, dtDateOfSender, sSubject, sFrom, sTo) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {m.id, m.thread, m.direction, m.owner, m.status, m.received, m.received,
                    QString::fromLatin1(m.subject), QStringLiteral("from%1@example.com").arg(m.id),
                    QStringLiteral("to%1@example.com").arg(m.id)});
    db.execute("INSERT INTO tThreadCategories (nThreadId, nCategoryId) VALUES "
               "(1, 1), (2, 2), (3, 2), (4, 1)");
    db.commit();
}

} // namespace reportstest
