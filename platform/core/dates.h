#pragma once

#include <QDateTime>
#include <QString>

namespace platform::dates {

// The stored form of a date-time: sorts and compares as text.
QString toStorageText(const QDateTime &dt);
// Reads a stored value back: the stored text, ISO text, or a date-time the
// driver already made. Empty text gives an invalid date-time.
QDateTime fromStorageText(const QString &text);

// The suite's day-first texts: "dd/mm/yyyy hh:mm:ss" and "dd/mm/yyyy"
// (also with a two-digit year), read the same whatever the machine's locale.
// Throws ComError(13) on text that is not such a date; never guesses.
QDateTime parseDayFirst(const QString &text);
// The same reading without an exception: false on text that is not such a date.
// Leaves no work for the time zone, for callers that read many cells.
bool readDayFirst(QStringView text, QDate &date, QTime &time);
QString formatDayFirst(const QDateTime &dt);   // "dd/MM/yyyy HH:mm:ss"
QString formatDayFirstDate(const QDate &d);    // "dd/MM/yyyy"
QString formatMonthFirst(const QDateTime &dt); // "MM/dd/yyyy HH:mm:ss"

// The current time without milliseconds, as it is stored.
QDateTime nowSeconds();

} // namespace platform::dates
