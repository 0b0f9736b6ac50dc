#include "server/unattended/logsink.h"

#include "server/log/serverlog.h"

namespace unattended {

QString LogSink::filePath() const
{
    return serverlog::ServerLog(m_folder).filePath();
}

void LogSink::write(const QString &text) const
{
    serverlog::ServerLog(m_folder).writeLine(text);
}

} // namespace unattended
