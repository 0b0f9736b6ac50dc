#pragma once

#include "user/userpreferences.h"

namespace platform::db {
class Database;
}

namespace user {

// Reads and writes a user's row of tuserconfig, found by login name.
// bsendsavemsg is written once with the row and never again.
class PreferenceStore
{
public:
    // The defaults when the user has no row; an empty column reads as its default.
    static UserPreferences load(platform::db::Database &db, const QString &loginName);
    // A new user's row with the default options.
    static void addDefaults(platform::db::Database &db, qint32 userId, const QString &loginName);
    // Writes the options into the user's row, adding the row when it is missing.
    static void write(platform::db::Database &db, qint32 userId, const QString &loginName,
                      const UserPreferences &prefs);

private:
    static void insert(platform::db::Database &db, qint32 userId, const QString &loginName,
                       const UserPreferences &prefs);
};

} // namespace user
