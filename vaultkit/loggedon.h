#pragma once

#include "platform/core/comerror.h"

#include <QStringList>

namespace platform::db {
class Database;
}

namespace vaultkit {

// Who has a log-on row, as "NAME on MACHINE", by name.
QStringList loggedOnUsers(platform::db::Database &db);
// The error of a database in use (number 70): the tool's text, then why.
platform::ComError inUseError(const QString &text, const QString &why);
// Throws inUseError, naming who is logged on, when anybody is.
void refuseWhileLoggedOn(platform::db::Database &db, const QString &text);

} // namespace vaultkit
