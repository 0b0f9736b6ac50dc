#pragma once

#include <QList>

namespace platform::db {

class Database;

// The conversation rows (tThread) a write transaction holds to its end. Every writer that
// holds several takes them in ascending thread order, so two writers never wait for each
// other; one that would hold a lower thread than it holds already ends its transaction
// first (ChangeBatch) or takes them all at its start. Nothing on SQLite, whose write
// transaction holds the whole file from its start.
void holdThreadRows(Database &db, QList<qint32> threadIds);

} // namespace platform::db
