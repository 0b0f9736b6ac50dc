#include "platform/core/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::filemodes {

bool makeSharedFolder(const QString &path)
{
    const QString absolute = QDir(path).absolutePath();
    QStringList missing;
    for (QString at = absolute; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        missing.prepend(at);
        if (QFileInfo(at).isRoot())
            break;
    }
    for (const QString &folder : std::as_const(missing)) {
        const QByteArray native = QFile::encodeName(folder);
        // Made by another thread or process meanwhile: it is there, as wanted.
        if (::mkdir(native.constData(), SharedFolder) != 0 && errno != EEXIST)
            return false;
        ::chmod(native.constData(), SharedFolder);
    }
    return QFileInfo(absolute).isDir();
}

bool shareNewFile(int fd)
{
    return ::fchmod(fd, SharedFile) == 0;
}

bool shareNewFile(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), SharedFile) == 0;
}

bool keepPrivate(int fd)
{
    return ::fchmod(fd, PrivateFile) == 0;
}

bool keepPrivate(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), PrivateFile) == 0;
}

QString narrow(const QString &path, mode_t allowed)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return QString();
    const mode_t mode = st.st_mode & 07777;
    if ((mode & ~allowed) == 0 || ::chmod(native.constData(), mode & allowed) != 0)
        return QString();
    return QStringLiteral("\"%1\" was open to more accounts than it should be (mode %2); its "
                          "mode is now %3")
        .arg(QDir::toNativeSeparators(path))
        .arg(mode, 4, 8, QLatin1Char('0'))
        .arg(mode & allowed, 4, 8, QLatin1Char('0'));
}

} // namespace platform::filemodes
