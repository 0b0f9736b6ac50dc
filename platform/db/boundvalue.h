#pragma once

#include <QVariant>

namespace platform::db {

// A value as it goes to the database: dates and date-times as the stored text,
// booleans as 0/1, everything else as it is.
QVariant boundValue(const QVariant &v);

} // namespace platform::db
