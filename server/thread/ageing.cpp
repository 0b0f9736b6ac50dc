#include "server/thread/ageing.h"

#include "platform/db/database.h"
#include "server/thread/threadfailure.h"

#include <limits>

namespace thread {

using platform::db::Database;

namespace {

struct Rung
{
    qint64 from = 0;
    QString label;
};

qint64 floorMinutes(qint64 secs)
{
    return secs >= 0 ? secs / 60 : -((-secs + 59) / 60);
}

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

Ageing::Result Ageing::age(const QDateTime &now)
{
    Result result;
    const auto threads = m_db.query(QStringLiteral("SELECT nThreadId, dtOpenedDate, nAge, sState "
                                                   "FROM tThread WHERE nStatus >= 1 ORDER BY "
                                                   "nThreadId"));
    result.open = int(threads.size());
    if (threads.isEmpty())
        return result;
    QList<Rung> ladder; // greatest threshold first
    for (const auto &row : m_db.query(QStringLiteral("SELECT nAgeFrom, sStatus FROM tStatus WHERE "
                                                     "nAgeFrom >= 0 ORDER BY nAgeFrom DESC, "
                                                     "sStatus")))
        ladder.append({row.toInt64(QStringLiteral("nAgeFrom")),
                       row.text(QStringLiteral("sStatus")).trimmed()});

    for (const auto &thread : threads) {
        const QDateTime opened = thread.dateTime(QStringLiteral("dtOpenedDate"));
        if (!opened.isValid())
            continue;
        const qint64 age =
            qMin(minutesBetween(opened, now), qint64(std::numeric_limits<qint32>::max()));
        if (age <= 0)
            continue;
        const auto rung = std::find_if(ladder.cbegin(), ladder.cend(),
                                       [age](const Rung &r) { return r.from <= age; });
        if (rung == ladder.cend())
            continue;
        ++result.aged;
        if (thread.toInt64(QStringLiteral("nAge")) == age &&
            thread.text(QStringLiteral("sState")) == rung->label)
            continue;
        // A thread closed since it was read stays as closing left it.
        result.written +=
            m_db.execute(QStringLiteral("UPDATE tThread SET nAge = ?, sState = ? "
                                        "WHERE nThreadId = ? AND nStatus >= 1"),
                         {qint32(age), rung->label, thread.toInt(QStringLiteral("nThreadId"))});
    }
    return result;
}

qint64 Ageing::minutesBetween(const QDateTime &from, const QDateTime &to)
{
    return qAbs(floorMinutes(to.toSecsSinceEpoch()) - floorMinutes(from.toSecsSinceEpoch()));
}

QStringList Ageing::logItems(int aged, const QDateTime &now)
{
    return {QStringLiteral("No. of threads Aged :  %1").arg(aged),
            QStringLiteral(" Date & Time : ") + now.toString(QStringLiteral("dd/MM/yy HH:mm:ss"))};
}

} // namespace thread
