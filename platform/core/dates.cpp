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

namespace {

// The digits of text[from, from + count) as a number; -1 when one is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

// The stored form, "yyyy-MM-dd HH:mm:ss", read by hand: a long list reads one or two a
// row, and QDateTime::fromString takes microseconds over each.
QDateTime fromExactStorageText(QStringView t)
{
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' ||
        t[16] != u':')
        return QDateTime();
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return QDateTime();
    const QDate d(year, month, day);
    const QTime time(hour, minute, second);
    if (!d.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(d, time);
}

void putDigits(QChar *&out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += count;
}

} // namespace

QDateTime fromStorageText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime dt = fromExactStorageText(t);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, kStorage);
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
    if (!dt.isValid())
        return QString();
    int year = 0, month = 0, day = 0;
    dt.date().getDate(&year, &month, &day);
    const QTime t = dt.time();
    // Written by hand for the years of four digits: a long list shows one or two a row.
    if (year < 1000 || year > 9999)
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString text(19, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, day, 2);
    *out++ = u'/';
    putDigits(out, month, 2);
    *out++ = u'/';
    putDigits(out, year, 4);
    *out++ = u' ';
    putDigits(out, t.hour(), 2);
    *out++ = u':';
    putDigits(out, t.minute(), 2);
    *out++ = u':';
    putDigits(out, t.second(), 2);
    return text;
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
