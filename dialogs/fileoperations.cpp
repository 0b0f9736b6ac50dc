#include "dialogs/fileoperations.h"

#include "dialogs/drivelist.h"
#include "dialogs/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pickwell {

namespace {

bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString FileOperations::newFolderName(const QString &folder)
{
    const QDir dir(folder);
    for (int n = 1; n <= MaxNewFolderNumber; ++n) {
        const QString name = (n == 1 ? QStringLiteral("NewFolder") : QStringLiteral("Newfolder")) +
                             QString::number(n);
        if (!entryExists(dir.filePath(name)))
            return name;
    }
    return QString();
}

bool FileOperations::createFolder(const QString &folder, const QString &name, QString *error)
{
    if (QDir(folder).mkdir(name))
        return true;
    *error = QFileInfo(folder).isWritable() ? QStringLiteral("Path/File access error")
                                            : QStringLiteral("Permission denied");
    qCWarning(lcDialogs).noquote()
        << "The folder" << name << "could not be made in" << folder << ":" << *error;
    return false;
}

bool FileOperations::rename(const QString &path, const QString &newName, QString *error)
{
    const QFileInfo info(path);
    const QString target = info.dir().filePath(newName);
    if (entryExists(target)) {
        *error = QStringLiteral("Name already exists");
        return false;
    }
    // QDir::rename works on the entry itself: a link keeps pointing where it did.
    if (info.dir().rename(info.fileName(), newName))
        return true;
    *error = QFileInfo(info.path()).isWritable() ? QStringLiteral("Path/File access error")
                                                 : QStringLiteral("Permission denied");
    qCWarning(lcDialogs).noquote() << "Renaming" << path << "to" << newName << "failed:" << *error;
    return false;
}

bool FileOperations::holdsContents(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
    return !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System);
}

bool FileOperations::moveToTrash(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && info.isDir() && isDriveOrHome(path)) {
        *error = QStringLiteral("The following action not allowed");
        return false;
    }
    if (!entryExists(path)) {
        *error = QStringLiteral("Path not found");
        return false;
    }
    // Without the user's data folder Qt would make the trash in the working folder.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(path);
    if (file.moveToTrash())
        return true;
    *error =
        file.errorString().isEmpty() ? QStringLiteral("Permission denied") : file.errorString();
    qCWarning(lcDialogs).noquote() << "Moving" << path << "to the trash failed:" << *error;
    return false;
}

} // namespace pickwell
