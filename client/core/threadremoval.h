#pragma once

#include <QtGlobal>

namespace platform::db {
class Database;
}

namespace pendrel {

// What goes with a thread when its last stored mail has been deleted for
// good: its row and its category links; its queued mails stay and become new
// mails (thread 0, reference 0). Runs inside the caller's transaction.
void removeEmptiedThread(platform::db::Database &db, qint32 threadId);

// True when no stored mail belongs to the thread any more.
bool threadIsEmpty(platform::db::Database &db, qint32 threadId);

} // namespace pendrel
