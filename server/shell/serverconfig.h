#pragma once

#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace servershell {

// The `tConfig` values the mail server reads once at its start; changes the
// console makes later take effect at the next start.
struct ServerConfig
{
    QString sAttachmentsPath;
    QString sLogPath;
    bool bAge = false;
    bool bLeaveMsg = false;
    bool bAutoReply = false;
    qint32 nTemplate = 0;

    // Nothing when the table has no row.
    static std::optional<ServerConfig> read(platform::db::Database &db);
};

} // namespace servershell
