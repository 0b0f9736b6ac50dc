#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace platform::db {
class Database;
}

namespace mailflow {

// Removes the folders under "Received Messages" that no staged or stored
// mail owns: files of a batch that never committed (a killed run). A staging
// transaction still open or committing (a killed server's COMMIT still
// pending on the database server) is waited for, at most `waitLimit`. Returns
// how many were removed, or nothing when a staging still held its lock then:
// nothing was removed. When and how long it waited go to
// `log` (a line's text, without its time).
std::optional<int> removeOwnerlessFolders(platform::db::Database &db,
                                          const QString &attachmentsRoot,
                                          const std::function<void(const QString &)> &log,
                                          std::chrono::milliseconds waitLimit);

} // namespace mailflow
