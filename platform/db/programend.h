#pragma once

#include "platform/db/dberror.h"

namespace platform::db {

class Database;

// The end of the program, while Qt's SQL connections and drivers are still there: connections
// held by objects that live until the program's static objects go (the libraries' shared
// connection among them) would otherwise be closed after them, and list reader threads would
// still be reading when the drivers are unloaded. At exit() or the return from main every list
// reader is stopped and waited for, then the connections that the ending thread opened are
// closed.
namespace programend {

void noteOpened(Database *db);
void noteClosed(Database *db);
// A connection of this kind opened and ran its first statements.
void noteReady(Dialect dialect);

} // namespace programend

} // namespace platform::db
