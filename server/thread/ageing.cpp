#include "server/thread/ageing.h"

#include "platform/db/database.h"
#include "platform/db/datesql.h"
#include "server/thread/threadfailure.h"

namespace thread {

using platform::db::Database;

namespace {

struct Rung
{
    qint64 from = 0;
    QString label;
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

// Ages and rungs are worked out by the database, so a tick costs one count and one
// UPDATE whatever the number of open threads, and writes only the threads that move.
Ageing::Result Ageing::age(const QDateTime &now)
{
    Result result;
    QList<Rung> ladder; // greatest threshold first
    for (const auto &row : m_db.query(QStringLiteral("SELECT nAgeFrom, sStatus FROM tStatus WHERE "
                                                     "nAgeFrom >= 0 ORDER BY nAgeFrom DESC, "
                                                     "sStatus")))
        ladder.append({row.toInt64(QStringLiteral("nAgeFrom")),
                       row.text(QStringLiteral("sStatus")).trimmed()});

    const qint64 nowMinute = platform::db::minuteNumber(now);
    // Minute boundaries between now and the opening, without sign; null when not opened.
    const QString span =
        QStringLiteral("ABS(? - %1)")
            .arg(platform::db::minuteNumberSql(m_db.dialect(), QStringLiteral("dtOpenedDate")));
    // The lowest rung a thread of age 1 or more can reach.
    const qint64 lowest = ladder.isEmpty() ? 0 : qMax<qint64>(1, ladder.last().from);
    const auto counts =
        m_db.queryFirst(QStringLiteral("SELECT COUNT(*) AS nOpen, SUM(CASE WHEN span >= ? THEN 1 "
                                       "ELSE 0 END) AS nAged FROM (SELECT %1 AS span FROM tThread "
                                       "WHERE nStatus >= 1) threads")
                            .arg(span),
                        {lowest, nowMinute});
    result.open = counts ? counts->toInt(QStringLiteral("nOpen")) : 0;
    if (result.open == 0 || ladder.isEmpty())
        return result;
    result.aged = counts->toInt(QStringLiteral("nAged"));
    if (result.aged == 0)
        return result;

    // The first rung, greatest first, that the age reaches.
    QString rung = QStringLiteral("CASE");
    QVariantList params{nowMinute};
    for (const Rung &r : std::as_const(ladder)) {
        rung += QStringLiteral(" WHEN age >= ? THEN ?");
        params << r.from << r.label;
    }
    rung += QStringLiteral(" END");
    // A thread closed meanwhile stays as closing left it: the status is tested as it is written.
    result.written = m_db.execute(
        QStringLiteral(
            "WITH aged AS (SELECT nThreadId, CASE WHEN span > 2147483647 THEN 2147483647 ELSE span "
            "END AS age FROM (SELECT nThreadId, %1 AS span FROM tThread WHERE nStatus >= 1) "
            "threads WHERE span > 0), "
            "placed AS (SELECT nThreadId, age, %2 AS rung FROM aged) "
            "UPDATE tThread SET nAge = placed.age, sState = placed.rung FROM placed "
            "WHERE tThread.nThreadId = placed.nThreadId AND placed.rung IS NOT NULL "
            "AND tThread.nStatus >= 1 AND (tThread.nAge IS NULL OR tThread.nAge <> placed.age "
            "OR tThread.sState IS NULL OR tThread.sState <> placed.rung)")
            .arg(span, rung),
        params);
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
