#pragma once

#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace servershell {

// The `tConfig` values the mail server works with, read at its start and
// again before each run, so the console's changes reach its next poll.
struct ServerConfig
{
    QString sAttachmentsPath;
    QString sLogPath;
    bool bAge = false;
    bool bLeaveMsg = false;
    bool bAutoReply = false;
    qint32 nTemplate = 0;

    bool operator==(const ServerConfig &) const = default;

    // Nothing when the table has no row.
    static std::optional<ServerConfig> read(platform::db::Database &db);
};

} // namespace servershell
