#include "views/tests/mailfixture.h"

#include "platform/db/transaction.h"

#include <algorithm>

namespace viewstest {

void addUser(platform::db::Database &db, qint32 id, const QString &login)
{
    db.execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName) VALUES (?, ?)"),
               {id, login});
}

void addThread(platform::db::Database &db, qint32 id, int status, const QString &state,
               const QString &description, qint32 owner)
{
    db.execute(QStringLiteral("INSERT INTO tThread (nThreadId, nStatus, sState, sDescription, "
                              "nOwnerId, nAge, dtOpenedDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {id, status, state, description, owner, 30 * id,
                QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
}

void addMail(platform::db::Database &db, const Mail &m, const QString &table)
{
    db.execute(QStringLiteral("INSERT INTO %1 (nMsgId, nThreadId, nDirection, nOwnerId, "
                              "nDeleteFlag, sFrom, sSubject, dtDateOfReceipt, nAttachmentCount, "
                              "sMsgBody) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(table),
               {m.id, m.thread, m.direction, m.owner, m.deleted, m.from, m.subject, m.received,
                m.attachments, m.body});
}

void addMails(platform::db::Database &db, int first, int count, const QString &subject,
              bool numbered)
{
    platform::db::Transaction t(db);
    for (int i = first; i < first + count; ++i) {
        Mail m;
        m.id = i;
        m.thread = 1;
        m.subject = numbered ? subject + QLatin1Char(' ') + QString::number(i) : subject;
        addMail(db, m);
    }
    t.commit();
}

QList<qint64> column(const criteria::Recordset &rows, const QString &field)
{
    QList<qint64> values;
    for (const auto &r : rows.rows())
        values << r.toInt64(field);
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace viewstest
