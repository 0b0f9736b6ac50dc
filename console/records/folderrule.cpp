#include "console/records/folderrule.h"

#include <QDir>
#include <QFileInfo>

namespace wardell {

QString settledFolder(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || !QDir::isAbsolutePath(trimmed))
        return QString();
    const QFileInfo info(trimmed);
    if (!info.isDir() || !info.isWritable())
        return QString();
    const QString clean = QDir::cleanPath(trimmed);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

} // namespace wardell
