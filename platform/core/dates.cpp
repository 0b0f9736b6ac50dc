#include "platform/core/dates.h"

#include "platform/core/comerror.h"

#include <QFile>

namespace platform::dates {

namespace {

const QString kStorage = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Every local date-time made or shown works out the zone's offset. With no TZ the C
// library looks at /etc/localtime again each time, a file system call for every date
// of a long list; named here once, before any thread runs, the zone is read once.
// (A program started after the machine's zone changed sees the new one.)
[[maybe_unused]] const bool localZoneNamed = [] {
    if (qEnvironmentVariableIsSet("TZ") || !QFile::exists(QStringLiteral("/etc/localtime")))
        return false;
    qputenv("TZ", ":/etc/localtime");
    return true;
}();

} // namespace

QString toStorageText(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    return dt.toString(kStorage);
}

QDateTime fromStorageText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime dt = QDateTime::fromString(t, kStorage);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

namespace {

// Reads 1 to `most` ASCII digits at `at`; false when there is none.
bool readNumber(QStringView text, qsizetype &at, int most, int &value, int &digits)
{
    value = 0;
    digits = 0;
    while (at < text.size() && digits < most && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++digits;
    }
    return digits > 0;
}

void skipSpaces(QStringView text, qsizetype &at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
}

} // namespace

bool readDayFirst(QStringView text, QDate &date, QTime &time)
{
    qsizetype at = 0;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0, digits = 0;
    skipSpaces(text, at);
    if (!readNumber(text, at, 2, day, digits) || at >= text.size() || text[at++] != u'/')
        return false;
    if (!readNumber(text, at, 2, month, digits) || at >= text.size() || text[at++] != u'/')
        return false;
    if (!readNumber(text, at, 4, year, digits) || (digits != 2 && digits != 4))
        return false;
    if (digits == 2)
        year += year < 30 ? 2000 : 1900;
    const qsizetype afterDate = at;
    skipSpaces(text, at);
    bool hasTime = false;
    if (at < text.size() && at > afterDate) {
        if (!readNumber(text, at, 2, hour, digits) || at >= text.size() || text[at++] != u':')
            return false;
        if (!readNumber(text, at, 2, minute, digits) || digits != 2)
            return false;
        if (at < text.size() && text[at] == u':') {
            ++at;
            if (!readNumber(text, at, 2, second, digits) || digits != 2)
                return false;
        }
        hasTime = true;
        skipSpaces(text, at);
    }
    if (at != text.size())
        return false;
    date = QDate(year, month, day);
    time = hasTime ? QTime(hour, minute, second) : QTime(0, 0, 0);
    return date.isValid() && time.isValid();
}

QDateTime parseDayFirst(const QString &text)
{
    QDate d;
    QTime t;
    if (!readDayFirst(text, d, t))
        throw ComError(13, QStringLiteral("Dates"),
                       QStringLiteral("\"%1\" is not a valid date (day/month/year)").arg(text));
    return QDateTime(d, t);
}

QString formatDayFirst(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString formatDayFirstDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatMonthFirst(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

QDateTime nowSeconds()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace platform::dates
