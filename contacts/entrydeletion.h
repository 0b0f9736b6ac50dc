#pragma once

#include <QList>

namespace platform::db {
class Database;
}

namespace contavos {

// Deletes the contact with its further addresses and memberships, in one
// transaction; a group left without members goes too. Contacts merged into it
// point at the first remaining member of the set from then on. Answers the
// ids of the groups that went.
QList<qint32> deleteContact(platform::db::Database &db, qint32 custId);

// Deletes the group and its memberships; its contacts stay.
void deleteGroup(platform::db::Database &db, qint32 groupId);

} // namespace contavos
