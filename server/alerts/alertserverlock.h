#pragma once

#include <QString>

namespace klaxo {

// The lock file an alert server holds while it serves a database, beside the
// settings files: a mail server started again after a crash waits on it for
// the alert server its predecessor left, which still has the database open.
QString alertServerLockPath(const QString &connectionText);

} // namespace klaxo
