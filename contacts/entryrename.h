#pragma once

#include "contacts/contactdraft.h"

#include <optional>

namespace platform::db {
class Database;
}

namespace contavos {

// The main window's rename in place of the contact or group `entry`, under
// the save rules: the new name is trimmed, must not be empty or hold ', : or
// ;, and must be no other contact's or group's name ("Invalid User Name",
// "Invalid Group Name"). A contact's rename rewrites the copies of its name
// in its groups in the same transaction. Answers the refusal, if any; throws
// ComError when the entry no longer exists.
std::optional<Refusal> renameEntry(platform::db::Database &db, const EntryRef &entry,
                                   const QString &newName);

} // namespace contavos
