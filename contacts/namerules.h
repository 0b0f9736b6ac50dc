#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace contavos {

// A display or group name holding an apostrophe, a colon or a semicolon: the
// message window splits its address fields at ";" and ":", so such a name
// could never be sent to.
bool HasInvalidChars(const QString &sName);

// Contact display names and group names form one name space. They compare
// trimmed and without regard to letter case; 0 excludes nothing.
bool contactHasName(platform::db::Database &db, const QString &name, qint32 exceptCustId = 0);
bool groupHasName(platform::db::Database &db, const QString &name, qint32 exceptGroupId = 0);

} // namespace contavos
