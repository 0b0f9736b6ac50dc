#pragma once

#include <QMap>

namespace platform::db {
class Database;
}

namespace pickwell {

// The colour dialog's custom colours in the table `color`, shared by every
// user: one row per slot (48 to 63). Errors are platform::db::DbError.
class CustomColours
{
public:
    explicit CustomColours(platform::db::Database &db) : m_db(db) {}

    // Slot to colour, for every row; a slot given twice takes its last row.
    QMap<int, quint32> read();
    // Updates the slot's row in place, or adds it when there is none.
    void store(int slot, quint32 colour);

private:
    platform::db::Database &m_db;
};

} // namespace pickwell
