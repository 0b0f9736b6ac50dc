#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QVariant>

namespace pendrel {

// The conversions the client applies to fetched values, with whole numbers
// rounded half to even (2.5 gives 2, 3.5 gives 4), as the suite rounds.

// A 32-bit whole number; an empty value, a text that is no number or a value
// out of range raises ComError naming `what`.
qint32 wholeNumber(const QVariant &value, const QString &what);

// wholeNumber of a fetched column, the error naming the column.
qint32 wholeColumn(const platform::db::Row &row, const QString &column);

// The number at the start of the value's text, leading blanks skipped
// ("12abc" gives 12); none gives 0. Rounded to a whole number.
qint32 leadingWholeNumber(const QVariant &value);

// A date column as the suite's day-first text ("dd/MM/yyyy HH:mm:ss"),
// whichever way the database hands it over; empty for an empty column.
QString dateText(const platform::db::Row &row, const QString &column);
QString dateText(const QVariant &value);

} // namespace pendrel
