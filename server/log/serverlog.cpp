#include "server/log/serverlog.h"

#include "platform/core/filemodes.h"
#include "platform/core/printable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace serverlog {

const QString ServerLog::FileName = QStringLiteral("Pendrel.log");

ServerLog::ServerLog(const QString &folder)
{
    const QString f = folder.trimmed();
    m_path = f.isEmpty() ? FileName : QDir(f).filePath(FileName);
}

QByteArray ServerLog::formatLine(const QStringList &items)
{
    QStringList quoted;
    // Items often carry outside text (peers, mails): its control characters are escaped.
    for (const QString &text : items)
        quoted << QLatin1Char('"') +
                      platform::printable(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                      QLatin1Char('"');
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

bool ServerLog::writeLine(const QStringList &items, bool overwrite)
{
    m_error.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        m_error = QStringLiteral("Cannot write the server log \"%1\": the folder \"%2\" does not "
                                 "exist")
                      .arg(m_path, folder);
        return false;
    }
    QFile file(m_path);
    const bool isNew = !QFileInfo::exists(m_path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (overwrite ? QIODevice::Truncate : QIODevice::Append);
    if (!file.open(mode)) {
        m_error = QStringLiteral("Cannot write the server log \"%1\": %2")
                      .arg(m_path, file.errorString());
        return false;
    }
    // The team's group reads the log, no other account.
    if (isNew)
        platform::filemodes::shareNewFile(file.handle());
    const QByteArray line = formatLine(items);
    if (file.write(line) != line.size() || !file.flush()) {
        m_error = QStringLiteral("Cannot write the server log \"%1\": %2")
                      .arg(m_path, file.errorString());
        return false;
    }
    return true;
}

} // namespace serverlog
