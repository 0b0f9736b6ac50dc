#pragma once

#include "contacts/contactdraft.h"

#include <optional>

namespace platform::db {
class Database;
}

namespace contavos {

// Links every listed contact (by id) to the one marked default, which gets
// bCustDefault, in one transaction. Answers the default's line, or nothing
// (and writes nothing) when no line is marked. A default that no longer
// exists throws and changes nothing.
std::optional<ContactLine> saveMerge(platform::db::Database &db, const QList<ContactLine> &lines);

} // namespace contavos
