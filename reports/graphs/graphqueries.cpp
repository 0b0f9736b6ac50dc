#include "reports/graphs/graphqueries.h"

#include "platform/db/database.h"

#include <QDateTime>
#include <cmath>

namespace plotwise {

namespace {

// The distinct threads of the mail first, then their rows: a thread is looked
// up once, not once a mail. The derived table has a name, as PostgreSQL needs.
CountStatement userThreads(qint64 user, const QString &mailCondition,
                           const QVariantList &mailValues, const QString &threadCondition,
                           const QVariantList &threadValues)
{
    return {QStringLiteral("select count(*) as Num from (select distinct a.nThreadId from "
                           "tMessages a where a.nOwnerId = ? and a.nDeleteFlag = 0%1) d join "
                           "tThread b on b.nThreadId = d.nThreadId where %2")
                .arg(mailCondition, threadCondition),
            QVariantList{user} + mailValues + threadValues};
}

// The mail's copy of its thread's status narrows the mail read to the threads
// that can match; the thread's own status decides. Triggers keep the copy of
// every mail of a thread alike, so a distinct owner and thread comes once.
CountStatement ownerThreads(bool orMore, int status)
{
    const QString op = orMore ? QStringLiteral(">=") : QStringLiteral("=");
    return {QStringLiteral("select d.nOwnerId, count(*) as Num from (select distinct "
                           "a.nThreadStatus, a.nOwnerId, a.nThreadId from tMessages a where "
                           "a.nDeleteFlag = 0 and a.nThreadStatus %1 ?) d join tThread b on "
                           "b.nThreadId = d.nThreadId where b.nStatus %1 ? group by d.nOwnerId")
                .arg(op),
            {status, status}};
}

QString statusIs(bool orMore)
{
    return orMore ? QStringLiteral("b.nStatus >= ?") : QStringLiteral("b.nStatus = ?");
}

QVariantList day(const QDate &today)
{
    return {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))};
}

} // namespace

CountStatement GraphQueries::threadsWithMailToday(qint64 user, int status, bool orMore,
                                                  const QDate &today)
{
    return userThreads(user,
                       QStringLiteral(" and a.dtDateOfReceipt >= ? and a.dtDateOfReceipt < ?"),
                       day(today), statusIs(orMore), {status});
}

CountStatement GraphQueries::threadsWithMail(qint64 user, int status, bool orMore)
{
    return userThreads(user, QString(), {}, statusIs(orMore), {status});
}

CountStatement GraphQueries::threadsClosedToday(qint64 user, int status, const QDate &today)
{
    return userThreads(user, QString(), {},
                       QStringLiteral("b.nStatus = ? and b.dtLastClosedDate >= ? and "
                                      "b.dtLastClosedDate < ?"),
                       QVariantList{status} + day(today));
}

CountStatement GraphQueries::threadsInState(qint64 user, const QString &state)
{
    return userThreads(user, QString(), {}, QStringLiteral("b.sState = ?"), {state});
}

CountStatement GraphQueries::activeThreadsByOwner()
{
    return ownerThreads(true, 1);
}

CountStatement GraphQueries::followUpThreadsByOwner()
{
    return ownerThreads(false, 2);
}

qint64 GraphQueries::count(const CountStatement &statement)
{
    const auto row = m_db.queryFirst(statement.sql, statement.values);
    return row ? row->toInt64(QStringLiteral("Num")) : 0;
}

QHash<qint64, qint64> GraphQueries::countByOwner(const CountStatement &statement)
{
    QHash<qint64, qint64> counts;
    for (const platform::db::Row &row : m_db.query(statement.sql, statement.values))
        counts.insert(row.toInt64(QStringLiteral("nOwnerId")), row.toInt64(QStringLiteral("Num")));
    return counts;
}

QList<GraphClass> GraphQueries::graphs()
{
    QList<GraphClass> out;
    for (const platform::db::Row &row :
         m_db.query(QStringLiteral("Select sGraphName,nGraphId from tGraphs"))) {
        GraphClass g;
        g.Name = row.text(QStringLiteral("sGraphName"));
        g.GraphId = long(std::llround(row.value(QStringLiteral("nGraphId")).toDouble()));
        out.append(g);
    }
    return out;
}

std::optional<QString> GraphQueries::loginName(qint64 user)
{
    const auto row = m_db.queryFirst(
        QStringLiteral("Select sUserLoginName from tUserDetails where nUserId = ?"), {user});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("sUserLoginName"));
}

QList<std::pair<QString, qint64>> GraphQueries::stateColours()
{
    QList<std::pair<QString, qint64>> out;
    for (const platform::db::Row &row :
         m_db.query(QStringLiteral("Select sStatus,nColor from tStatus")))
        out.append({row.text(QStringLiteral("sStatus")), row.toInt64(QStringLiteral("nColor"))});
    return out;
}

QList<std::pair<qint64, QString>> GraphQueries::activeUsers()
{
    QList<std::pair<qint64, QString>> out;
    for (const platform::db::Row &row : m_db.query(QStringLiteral(
             "Select nUserId,sUserLoginName from tUserDetails where sUserStatus = 0")))
        out.append(
            {row.toInt64(QStringLiteral("nUserId")), row.text(QStringLiteral("sUserLoginName"))});
    return out;
}

} // namespace plotwise
