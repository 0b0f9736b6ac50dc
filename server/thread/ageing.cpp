#include "server/thread/ageing.h"

#include "platform/db/database.h"
#include "platform/db/datesql.h"
#include "server/thread/threadfailure.h"

#include <functional>

namespace thread {

using platform::db::Database;

namespace {

struct Rung
{
    qint64 from = 0;
    QString label;
};

// A statement written left to right with its values in the same order.
struct Statement
{
    QString sql;
    QVariantList params;
    Statement &text(const QString &t)
    {
        sql += t;
        return *this;
    }
    Statement &value(const QVariant &v)
    {
        sql += QLatin1Char('?');
        params << v;
        return *this;
    }
};

} // namespace

Ageing::Ageing(Database &db) : m_db(db) {}

Ageing::Config Ageing::readConfig()
{
    const auto row =
        m_db.queryFirst(QStringLiteral("SELECT bLog, sLogPath, bOverwriteLog FROM tConfig"));
    if (!row)
        fail(QStringLiteral("Ageing needs the configuration row (tConfig), and there is none"));
    for (const char *column : {"bLog", "sLogPath", "bOverwriteLog"}) {
        if (row->isNull(QString::fromLatin1(column)))
            fail(QStringLiteral("Ageing needs tConfig.%1, which holds no value")
                     .arg(QString::fromLatin1(column)));
    }
    return Config{row->flag(QStringLiteral("bLog")), row->text(QStringLiteral("sLogPath")),
                  row->flag(QStringLiteral("bOverwriteLog"))};
}

// Ages and rungs are worked out by the database. One read counts the open, the aged and
// the moving threads; when some move, one statement writes the threads whose age alone
// moves and another those whose rung moves (age and label). An age is written without
// its label where the label stays, so the label's index is left alone for it.
Ageing::Result Ageing::age(const QDateTime &now)
{
    Result result;
    QList<Rung> ladder; // greatest threshold first
    for (const auto &row : m_db.query(QStringLiteral("SELECT nAgeFrom, sStatus FROM tStatus WHERE "
                                                     "nAgeFrom >= 0 ORDER BY nAgeFrom DESC, "
                                                     "sStatus")))
        ladder.append({row.toInt64(QStringLiteral("nAgeFrom")),
                       row.text(QStringLiteral("sStatus")).trimmed()});
    if (ladder.isEmpty()) {
        result.open =
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM tThread WHERE nStatus >= 1")).toInt();
        return result;
    }

    const qint64 nowMinute = platform::db::minuteNumber(now);
    const QString opened =
        platform::db::minuteNumberSql(m_db.dialect(), QStringLiteral("dtOpenedDate"));
    // The lowest rung a thread of age 1 or more can reach.
    const qint64 lowest = qMax<qint64>(1, ladder.last().from);
    constexpr qint64 Largest = 2147483647; // nAge is 32-bit
    // Minutes are counted on the wall clock's fields, so boundaries are worked out in UTC,
    // where adding minutes never meets a change of summer time.
    const QDateTime minuteStart(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC);
    const QDateTime first(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);

    Statement s;
    // A span (minute boundaries between now and the opening, without sign) of at least
    // `minutes`, tested on the stored date-time: opened in a minute at least that many
    // before now's or after it. Working out the span itself costs far more per thread.
    const auto spanAtLeast = [&](qint64 minutes) {
        // More minutes than lie between the first and the last date-time stored: never.
        minutes = qMin<qint64>(minutes, qint64(10000) * 366 * 1440);
        const QDateTime before = minuteStart.addSecs(-(minutes - 1) * 60);
        const QDateTime from = minuteStart.addSecs(minutes * 60);
        s.text(QStringLiteral("("));
        if (before > first)
            s.text(QStringLiteral("dtOpenedDate < ")).value(before);
        if (before > first && from <= last)
            s.text(QStringLiteral(" OR "));
        if (from <= last)
            s.text(QStringLiteral("dtOpenedDate >= ")).value(from);
        if (before <= first && from > last)
            s.text(QStringLiteral("1 = 0"));
        s.text(QStringLiteral(")"));
    };
    const auto placed = [&] { spanAtLeast(lowest); };
    // No rung for a thread that is not placed (the 0 rung starts at 1 minute here).
    const auto rungByOpening = [&] {
        s.text(QStringLiteral("CASE"));
        for (const Rung &r : std::as_const(ladder)) {
            s.text(QStringLiteral(" WHEN "));
            spanAtLeast(qMax(r.from, lowest));
            s.text(QStringLiteral(" THEN ")).value(r.label);
        }
        s.text(QStringLiteral(" END"));
    };
    const auto rungByAge = [&] {
        s.text(QStringLiteral("CASE"));
        for (const Rung &r : std::as_const(ladder))
            s.text(QStringLiteral(" WHEN nAge >= "))
                .value(r.from)
                .text(QStringLiteral(" THEN "))
                .value(r.label);
        s.text(QStringLiteral(" END"));
    };
    const auto span = [&] {
        s.text(QStringLiteral("ABS(")).value(nowMinute).text(" - " + opened + ")");
    };
    const auto ageMoves = [&] {
        s.text(QStringLiteral("(nAge IS NULL OR (nAge <> "));
        span();
        s.text(QStringLiteral(" AND (nAge < ")).value(Largest).text(QStringLiteral(" OR "));
        span();
        s.text(QStringLiteral(" < ")).value(Largest).text(QStringLiteral(")))"));
    };
    const auto newAge = [&] {
        s.text(m_db.dialect() == platform::db::Dialect::Postgres ? QStringLiteral("LEAST(")
                                                                 : QStringLiteral("MIN("));
        span();
        s.text(QStringLiteral(", ")).value(Largest).text(QStringLiteral(")"));
    };

    // A thread that does not move costs one span: its stored age is compared first,
    // and where that is right its rung is the stored age's.
    s.text(QStringLiteral("SELECT COUNT(*) AS nOpen, SUM(CASE WHEN "));
    placed();
    s.text(QStringLiteral(" THEN 1 ELSE 0 END) AS nAged, SUM(CASE WHEN ("));
    ageMoves();
    s.text(QStringLiteral(" OR sState IS NULL OR sState <> "));
    rungByAge();
    s.text(QStringLiteral(") AND "));
    placed();
    s.text(QStringLiteral(" THEN 1 ELSE 0 END) AS nMoving FROM tThread WHERE nStatus >= 1"));
    const auto counts = m_db.queryFirst(s.sql, s.params);
    result.open = counts ? counts->toInt(QStringLiteral("nOpen")) : 0;
    if (result.open == 0)
        return result;
    result.aged = counts->toInt(QStringLiteral("nAged"));
    const int moving = counts->toInt(QStringLiteral("nMoving"));
    if (moving == 0)
        return result;

    // The threads both writes move, held first and in the one order every writer of
    // conversations takes them (threadrowlocks.h).
    if (const QString lock = platform::db::rowLockSql(m_db.dialect()); !lock.isEmpty()) {
        s = {};
        s.text(QStringLiteral("SELECT nThreadId FROM tThread WHERE nStatus >= 1 AND ("));
        ageMoves();
        s.text(QStringLiteral(" OR sState IS NULL OR sState <> "));
        rungByAge();
        s.text(QStringLiteral(") AND "));
        placed();
        s.text(QStringLiteral(" ORDER BY nThreadId") + lock);
        m_db.query(s.sql, s.params);
    }

    // First the threads on the right rung whose age moves. When every aged thread moves
    // (a tick in a new minute), those are all on the right rung, with no span to compare.
    // A thread closed meanwhile stays as closing left it: the status is tested as it is
    // written.
    s = {};
    s.text(QStringLiteral("UPDATE tThread SET nAge = "));
    newAge();
    s.text(QStringLiteral(" WHERE nStatus >= 1 AND sState = "));
    rungByOpening();
    if (moving < result.aged) {
        s.text(QStringLiteral(" AND "));
        ageMoves();
    }
    result.written = m_db.execute(s.sql, s.params);
    if (result.written == moving)
        return result;

    // The rest move to another rung.
    s = {};
    s.text(QStringLiteral("UPDATE tThread SET nAge = "));
    newAge();
    s.text(QStringLiteral(", sState = "));
    rungByOpening();
    s.text(QStringLiteral(" WHERE nStatus >= 1 AND "));
    placed();
    s.text(QStringLiteral(" AND (sState IS NULL OR sState <> "));
    rungByOpening();
    s.text(QStringLiteral(")"));
    result.written += m_db.execute(s.sql, s.params);
    return result;
}

qint64 Ageing::minutesBetween(const QDateTime &from, const QDateTime &to)
{
    return qAbs(platform::db::minuteNumber(to) - platform::db::minuteNumber(from));
}

QStringList Ageing::logItems(int aged, const QDateTime &now)
{
    return {QStringLiteral("No. of threads Aged :  %1").arg(aged),
            QStringLiteral(" Date & Time : ") + now.toString(QStringLiteral("dd/MM/yy HH:mm:ss"))};
}

} // namespace thread
