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
// the moving threads; when some move, one statement writes the threads whose rung moves
// (age and label) and another those whose age alone moves. An age is written without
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
    // Placed on a rung: opened in a minute at least `lowest` minutes before now's or
    // after it. Compared as date-times, so counting works no date out per thread.
    const QDateTime minuteStart(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QDateTime first(QDate(1, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59));
    const QDateTime agedBefore = qMax(first, minuteStart.addSecs(-(lowest - 1) * 60));
    const QDateTime agedFrom = qMin(last, minuteStart.addSecs(lowest * 60));
    constexpr qint64 Largest = 2147483647; // nAge is 32-bit

    // Each use of a thread's span (minute boundaries between now and its opening,
    // without sign) works it out from the date-time again, so the tests are written
    // for the thread that does not move to cost one: its stored age is compared first,
    // and where that is right its rung is the stored age's.
    Statement s;
    const auto span = [&] {
        s.text(QStringLiteral("ABS(")).value(nowMinute).text(" - " + opened + ")");
    };
    const auto newAge = [&] {
        s.text(m_db.dialect() == platform::db::Dialect::Postgres ? QStringLiteral("LEAST(")
                                                                 : QStringLiteral("MIN("));
        span();
        s.text(QStringLiteral(", ")).value(Largest).text(QStringLiteral(")"));
    };
    const auto rungOf = [&](const std::function<void()> &age) {
        s.text(QStringLiteral("CASE"));
        for (const Rung &r : std::as_const(ladder)) {
            s.text(QStringLiteral(" WHEN "));
            age();
            s.text(QStringLiteral(" >= "))
                .value(r.from)
                .text(QStringLiteral(" THEN "))
                .value(r.label);
        }
        s.text(QStringLiteral(" END"));
    };
    const auto placed = [&] {
        s.text(QStringLiteral(" AND "));
        span();
        s.text(QStringLiteral(" >= ")).value(lowest);
    };
    const auto ageMoves = [&] {
        s.text(QStringLiteral("(nAge IS NULL OR (nAge <> "));
        span();
        s.text(QStringLiteral(" AND (nAge < ")).value(Largest).text(QStringLiteral(" OR "));
        span();
        s.text(QStringLiteral(" < ")).value(Largest).text(QStringLiteral(")))"));
    };

    s.text(QStringLiteral("SELECT COUNT(*) AS nOpen, SUM(CASE WHEN dtOpenedDate < "))
        .value(agedBefore)
        .text(QStringLiteral(" OR dtOpenedDate >= "))
        .value(agedFrom)
        .text(QStringLiteral(" THEN 1 ELSE 0 END) AS nAged, SUM(CASE WHEN ("));
    ageMoves();
    s.text(QStringLiteral(" OR sState IS NULL OR sState <> "));
    rungOf([&] { s.text(QStringLiteral("nAge")); });
    s.text(QStringLiteral(")"));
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

    // A thread closed meanwhile stays as closing left it: the status is tested as it is written.
    s = {};
    s.text(QStringLiteral("UPDATE tThread SET nAge = "));
    newAge();
    s.text(QStringLiteral(", sState = "));
    rungOf(span);
    s.text(QStringLiteral(" WHERE nStatus >= 1 AND (sState IS NULL OR sState <> "));
    rungOf(span);
    s.text(QStringLiteral(")"));
    placed();
    result.written = m_db.execute(s.sql, s.params);
    if (result.written == moving)
        return result;

    // The rest move their age alone: the threads whose rung moved have their new age.
    s = {};
    s.text(QStringLiteral("UPDATE tThread SET nAge = "));
    newAge();
    s.text(QStringLiteral(" WHERE nStatus >= 1 AND "));
    ageMoves();
    placed();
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
