#include "server/unattended/logsink.h"

#include <QDir>
#include <QFile>

namespace unattended {

namespace {
const QString kFileName = QStringLiteral("Pendrel.log");
}

QString LogSink::filePath() const
{
    const QString f = m_folder.trimmed();
    return f.isEmpty() ? kFileName : QDir(f).filePath(kFileName);
}

void LogSink::write(const QString &text) const
{
    // Stands in for the server log writer until that lands: one quoted item, CR LF.
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString item = text;
    item.replace(QLatin1Char('"'), QLatin1String("\"\""));
    file.write((QLatin1Char('"') + item + QStringLiteral("\"\r\n")).toUtf8());
}

} // namespace unattended
