#pragma once

#include <QString>
#include <functional>

namespace platform::db {
class Database;
}

namespace pendrel {

// The next number of the named counter `key` that no row holds yet: a number
// some other writer already used is passed over, ten times at most. A
// counter that cannot be drawn raises ComError 10020.
qint32 nextFreeNumber(const QString &key, platform::db::Database &db,
                      const std::function<bool(qint32)> &taken);

// The next number of the counter `key`, and at least `atLeast` (the counter
// catches up with it). Raises ComError 10020 as above.
qint32 nextNumberFrom(const QString &key, platform::db::Database &db, qint32 atLeast);

// A new message number ("Messages"), used by none of the three mail tables.
qint32 nextMessageNumber(platform::db::Database &db);

} // namespace pendrel
