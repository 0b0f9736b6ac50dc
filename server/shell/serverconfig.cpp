#include "server/shell/serverconfig.h"

#include "platform/db/database.h"

namespace servershell {

std::optional<ServerConfig> ServerConfig::read(platform::db::Database &db)
{
    const auto row = db.queryFirst(QStringLiteral(
        "SELECT sAttachmentsPath, sLogPath, bAge, bLeaveMsg, bAutoReply, nTemplate FROM tConfig"));
    if (!row)
        return std::nullopt;
    ServerConfig c;
    c.sAttachmentsPath = row->text(QStringLiteral("sAttachmentsPath"));
    c.sLogPath = row->text(QStringLiteral("sLogPath"));
    c.bAge = row->flag(QStringLiteral("bAge"));
    c.bLeaveMsg = row->flag(QStringLiteral("bLeaveMsg"));
    c.bAutoReply = row->flag(QStringLiteral("bAutoReply"));
    c.nTemplate = row->toInt(QStringLiteral("nTemplate"));
    return c;
}

} // namespace servershell
