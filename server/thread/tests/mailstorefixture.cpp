#include "server/thread/tests/mailstorefixture.h"

#include "platform/core/dates.h"
#include "platform/mail/mailaddress.h"

namespace fixture {

using platform::db::Database;

void add(Database &db, const Customer &c)
{
    db.execute(QStringLiteral("INSERT INTO tCustomer (nCustID, sFirstName, sDisplayname, sEMail, "
                              "sEMailKey, nCustType, nrefCustid) VALUES (?, ?, ?, ?, ?, 1, ?)"),
               {c.id, c.email, c.email, c.email, platform::mail::addressKey(c.email),
                c.ref ? c.ref : c.id});
}

void add(Database &db, const Thread &t)
{
    const QDateTime opened = t.opened.isValid() ? t.opened : platform::dates::nowSeconds();
    db.execute(QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nStatus, sState, "
                              "nCustomerId, dtOpenedDate, dtLastUpdatedDate) VALUES (?, ?, ?, "
                              "'Just Arrived', ?, ?, ?)"),
               {t.id, t.description, t.status, t.customer, opened, opened.date()});
}

void add(Database &db, const Stored &m)
{
    db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, nDirection, sFrom, sTo, "
                              "sSubject, sTrimmedSubject, nOwnerId, nDeleteFlag, nStatus) VALUES "
                              "(?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
               {m.id, m.thread, m.direction, m.from, m.to, m.subject, m.subject, m.owner,
                m.deleted ? 1 : 0});
}

void add(Database &db, const Staged &m)
{
    db.execute(
        QStringLiteral("INSERT INTO tTempInbox (nMsgId, nThreadId, nDirection, nStatus, "
                       "nDeleteFlag, sFrom, sTo, sSubject, sTrimmedSubject, bEscalate, "
                       "dtDateOfReceipt) VALUES (?, ?, 1, 1, 0, ?, 'support@us.example', "
                       "?, ?, ?, ?)"),
        {m.id, m.thread, m.from, m.subject, m.subject, m.escalate, platform::dates::nowSeconds()});
}

void add(Database &db, const Queued &m)
{
    db.execute(QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nThreadId, nThreadStatus, "
                              "nDirection, sFrom, sTo, sSubject, sTrimmedSubject, nOwnerId) "
                              "VALUES (?, ?, ?, 3, 'Support <support@us.example>', ?, ?, ?, 1)"),
               {m.id, m.thread, m.threadStatus, m.to, m.subject, m.subject});
}

namespace {
QList<Filed> filed(Database &db, const QString &table)
{
    QList<Filed> rows;
    for (const auto &r : db.query(QStringLiteral("SELECT nMsgId, nThreadId, nReferenceMsgId, "
                                                 "nOwnerId, nRefCustId FROM %1 ORDER BY nMsgId")
                                      .arg(table)))
        rows.append({r.toInt(QStringLiteral("nMsgId")), r.toInt(QStringLiteral("nThreadId")),
                     r.toInt(QStringLiteral("nReferenceMsgId")),
                     r.toInt(QStringLiteral("nOwnerId")), r.toInt(QStringLiteral("nRefCustId"))});
    return rows;
}
} // namespace

QList<Filed> staged(Database &db)
{
    return filed(db, QStringLiteral("tTempInbox"));
}
QList<Filed> queued(Database &db)
{
    return filed(db, QStringLiteral("tTempOutbox"));
}

ThreadAfter threadAfter(Database &db, qint32 id)
{
    const auto r = db.queryFirst(QStringLiteral("SELECT nThreadId, nStatus, nLastMessageId, "
                                                "nCustomerId FROM tThread WHERE nThreadId = ?"),
                                 {id});
    if (!r)
        return ThreadAfter{id, -1, -1, -1}; // no such thread
    return {r->toInt(QStringLiteral("nThreadId")), r->toInt(QStringLiteral("nStatus")),
            r->toInt(QStringLiteral("nLastMessageId")), r->toInt(QStringLiteral("nCustomerId"))};
}

int count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

void setLadder(Database &db, const Ladder &rungs)
{
    db.execute(QStringLiteral("DELETE FROM tStatus"));
    for (const auto &[from, label] : rungs)
        db.execute(
            QStringLiteral("INSERT INTO tStatus (nAgeFrom, sStatus, nColor) VALUES (?, ?, 0)"),
            {from, label});
}

QString toText(const Filed &f)
{
    return QStringLiteral("mail %1: thread %2, reference %3, owner %4, customer %5")
        .arg(f.id)
        .arg(f.thread)
        .arg(f.reference)
        .arg(f.owner)
        .arg(f.customer);
}

QString toText(const ThreadAfter &t)
{
    return QStringLiteral("thread %1: status %2, last mail %3, customer %4")
        .arg(t.id)
        .arg(t.status)
        .arg(t.lastMessage)
        .arg(t.customer);
}

} // namespace fixture
