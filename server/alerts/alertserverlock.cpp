#include "server/alerts/alertserverlock.h"

#include "platform/registry/registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace klaxo {

QString alertServerLockPath(const QString &connectionText)
{
    // The connection text may hold a path or a host: only its digest names the file.
    const QByteArray digest =
        QCryptographicHash::hash(connectionText.toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString folder = QFileInfo(platform::Registry().filePath()).absolutePath();
    return QDir(folder).filePath(
        QStringLiteral("klaxo-%1.lock").arg(QString::fromLatin1(digest.left(16))));
}

} // namespace klaxo
