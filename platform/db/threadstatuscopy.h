#pragma once

#include <QString>

namespace platform::db {

class Database;

// tMessages.nThreadStatus holds a copy of the status of the mail's thread
// (tThread.nStatus, 0 where the mail has no thread), so one index on the mail
// serves the folders that select by owner and thread status (Closed, Follow Up):
// without it an empty folder reads the owner's whole inbox to find nothing.
// Triggers keep the copy: on new and re-threaded mail, and on every new, changed
// or removed thread. Queries still test tThread.nStatus; the copy only narrows.
//
// Idempotent. A database made before the copy gets the column, the triggers,
// the index and its mail's copies, once.
void applyThreadStatusCopy(Database &db);

// The copy a mail of thread `threadId` (an SQL expression) must hold. A writer
// that files mail in bulk writes it with the mail, which spares SQLite's trigger
// a second write of each row.
QString threadStatusOf(const QString &threadId);

} // namespace platform::db
