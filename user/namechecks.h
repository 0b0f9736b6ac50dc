#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace user {

// Names and passwords never hold an apostrophe or a colon.
bool chkSplChar(const QString &strTxt);
// Also true for a word of tConstants, in any letter case.
bool isReservedName(platform::db::Database &db, const QString &text);
// A tUserDetails row has this login name, in any letter case.
bool isExistingUser(platform::db::Database &db, const QString &loginName);

} // namespace user
