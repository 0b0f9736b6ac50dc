#include "server/thread/ageing.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/rowbatch.h"
#include "server/thread/threadfailure.h"

#include <limits>
#include <optional>

namespace thread {

using platform::db::Database;

namespace {

struct Rung
{
    qint64 from = 0;
    QString label;
};

qint64 minuteNumber(const QDate &d, const QTime &t)
{
    return d.toJulianDay() * 1440 + t.hour() * 60 + t.minute();
}

// The wall-clock minute of a stored date-time, none when it holds no value.
// The shared reader builds a local QDateTime per value, which checks the
// time-zone file each time; ageing reads every open thread on every tick, so
// the stored text is taken apart directly when it has the stored form.
std::optional<qint64> storedMinute(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.metaType().id() != QMetaType::QDateTime) {
        const QString s = v.toString().trimmed();
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        const QTime t = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (d.isValid() && t.isValid() && s.size() == 19)
            return minuteNumber(d, t);
    }
    const QDateTime dt = v.metaType().id() == QMetaType::QDateTime
                             ? v.toDateTime()
                             : platform::dates::fromStorageText(v.toString());
    if (!dt.isValid())
        return std::nullopt;
    return minuteNumber(dt.date(), dt.time());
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

    const qint64 nowMinute = minuteNumber(now.date(), now.time());
    QList<QVariantList> changes;
    for (const auto &thread : threads) {
        const std::optional<qint64> opened =
            storedMinute(thread.value(QStringLiteral("dtOpenedDate")));
        if (!opened)
            continue;
        const qint64 age =
            qMin(qAbs(nowMinute - *opened), qint64(std::numeric_limits<qint32>::max()));
        if (age <= 0)
            continue;
        const auto rung = std::find_if(ladder.cbegin(), ladder.cend(),
                                       [age](const Rung &r) { return r.from <= age; });
        if (rung == ladder.cend())
            continue;
        ++result.aged;
        if (thread.toInt64(QStringLiteral("nAge")) != age ||
            thread.text(QStringLiteral("sState")) != rung->label)
            changes.append({thread.toInt(QStringLiteral("nThreadId")), qint32(age), rung->label});
    }
    // A thread closed since it was read stays as closing left it.
    result.written = platform::db::RowBatch::update(
        m_db, QStringLiteral("tThread"),
        {QStringLiteral("nThreadId"), QStringLiteral("nAge"), QStringLiteral("sState")},
        {QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("TEXT")}, changes,
        QStringLiteral("tThread.nStatus >= 1"));
    return result;
}

qint64 Ageing::minutesBetween(const QDateTime &from, const QDateTime &to)
{
    return qAbs(minuteNumber(to.date(), to.time()) - minuteNumber(from.date(), from.time()));
}

QStringList Ageing::logItems(int aged, const QDateTime &now)
{
    return {QStringLiteral("No. of threads Aged :  %1").arg(aged),
            QStringLiteral(" Date & Time : ") + now.toString(QStringLiteral("dd/MM/yy HH:mm:ss"))};
}

} // namespace thread
