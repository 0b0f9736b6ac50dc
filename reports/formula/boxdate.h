#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// The date boxes' texts: month first, "mm/dd/yyyy", one- or two-digit month
// and day, blanks around ignored. One rule for the box checks and the
// statements, so a date the box accepts is the date the report selects.
std::optional<QDate> readBoxDate(const QString &text);
QString formatBoxDate(const QDate &day);

} // namespace reports
