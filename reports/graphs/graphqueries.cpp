#include "reports/graphs/graphqueries.h"

#include "platform/db/database.h"

#include <QDateTime>

namespace plotwise {

namespace {

// The distinct threads of a user's undeleted mails (the derived table has a
// name, as PostgreSQL needs).
const char *const kDistinctThreads =
    "select count(*) as Num from (select distinct a.nThreadId as Total from tMessages a "
    "where a.nOwnerId = ? and a.nDeleteFlag = 0";
// The threads in which a user owns an undeleted mail, counted by groups.
const char *const kGroupedThreads =
    "select count(*) as Num from (select count(*) as n from tMessages a, tThread b "
    "where a.nThreadId = b.nThreadId and a.nOwnerId = ? and a.nDeleteFlag = 0";

QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

qint64 GraphQueries::count(const QString &sql, const QVariantList &params)
{
    const auto row = m_db.queryFirst(sql, params);
    return row ? row->toInt64(QStringLiteral("Num")) : 0;
}

qint64 GraphQueries::threadsWithMailToday(qint64 user, int status, bool orMore, const QDate &today)
{
    return count(QString::fromLatin1(kDistinctThreads) +
                     QStringLiteral(" and a.dtDateOfReceipt >= ? and a.dtDateOfReceipt < ? and "
                                    "a.nThreadId in (select b.nThreadId from tThread b where "
                                    "b.nStatus %1 ?)) t")
                         .arg(orMore ? QStringLiteral(">=") : QStringLiteral("=")),
                 {user, midnight(today), midnight(today.addDays(1)), status});
}

qint64 GraphQueries::threadsWithMail(qint64 user, int status, bool orMore)
{
    return count(QString::fromLatin1(kDistinctThreads) +
                     QStringLiteral(" and a.nThreadId in (select b.nThreadId from tThread b "
                                    "where b.nStatus %1 ?)) t")
                         .arg(orMore ? QStringLiteral(">=") : QStringLiteral("=")),
                 {user, status});
}

qint64 GraphQueries::threadsClosedToday(qint64 user, int status, const QDate &today)
{
    return count(QString::fromLatin1(kDistinctThreads) +
                     QStringLiteral(" and a.nThreadId in (select b.nThreadId from tThread b "
                                    "where b.nStatus = ? and b.dtLastClosedDate >= ? and "
                                    "b.dtLastClosedDate < ?)) t"),
                 {user, status, midnight(today), midnight(today.addDays(1))});
}

qint64 GraphQueries::activeThreads(qint64 user)
{
    return count(QString::fromLatin1(kGroupedThreads) +
                     QStringLiteral(" and b.nStatus >= 1 group by a.nOwnerId, a.nThreadId) t"),
                 {user});
}

qint64 GraphQueries::followUpThreads(qint64 user)
{
    return count(QString::fromLatin1(kGroupedThreads) +
                     QStringLiteral(" and b.nStatus = 2 group by a.nOwnerId, a.nThreadId) t"),
                 {user});
}

qint64 GraphQueries::threadsInState(qint64 user, const QString &state)
{
    return count(QString::fromLatin1(kGroupedThreads) +
                     QStringLiteral(" and b.sState = ? group by a.nOwnerId, a.nThreadId) t"),
                 {user, state});
}

} // namespace plotwise
