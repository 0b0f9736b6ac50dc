#pragma once

#include <QString>

namespace platform::db {
class Database;
class Row;
} // namespace platform::db

namespace user {

// True when `typed` is the password of the user row (with its nUserId,
// sUserLoginName and sUserPassword). A row that still holds the scrambled
// form of a database made elsewhere is checked against it, and on a match
// its hash replaces the scrambled text in the same step; throws DbError or
// ComError when that fails.
bool checkStoredPassword(platform::db::Database &db, const platform::db::Row &user,
                         const QString &typed);

} // namespace user
