#include "platform/mail/attachmenttree.h"

#include <QDir>

namespace platform::mail {

QString messageFolder(const QString &root, const QString &subFolder, qint32 messageId)
{
    const QString base = root.trimmed();
    if (base.isEmpty())
        return QString();
    return QDir(QDir(base).filePath(subFolder)).filePath(QString::number(messageId));
}

} // namespace platform::mail
