#include "platform/core/dates.h"

#include "platform/core/comerror.h"

#include <QRegularExpression>

namespace platform::dates {

namespace {
const QString kStorage = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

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

QDateTime parseDayFirst(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    auto fail = [&]() -> QDateTime {
        throw ComError(13, QStringLiteral("Dates"),
                       QStringLiteral("\"%1\" is not a valid date (day/month/year)").arg(text));
    };
    if (!m.hasMatch())
        return fail();
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return fail();
    QTime t(0, 0, 0);
    if (!m.captured(4).isEmpty()) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!t.isValid())
            return fail();
    }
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
