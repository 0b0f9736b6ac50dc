#include "reports/engine/reportfiles.h"

#include "platform/core/comerror.h"
#include "reports/engine/rptformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcReportFiles, "quorvel.reports.files", QtInfoMsg)

namespace reports {
namespace {

[[noreturn]] void cannotOpen(const QString &path, const QString &why)
{
    qCWarning(lcReportFiles).noquote() << "report file" << path << "refused:" << why;
    throw platform::ComError(kBadDefinition, QStringLiteral("Report engine"),
                             QStringLiteral("The report file \"%1\" cannot be opened: %2")
                                 .arg(QDir::toNativeSeparators(path), why));
}

QString tooLarge()
{
    return QStringLiteral("it is larger than %1 MB.").arg(kMaxReportFileBytes / (1024 * 1024));
}

// Regular and small enough, or why not.
QString unfit(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is no regular file.");
    if (st.st_size > kMaxReportFileBytes)
        return tooLarge();
    return QString();
}

} // namespace

QString reportFileInFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        cannotOpen(name, QStringLiteral("a report is named by a file name in the report folder."));
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return path;
    const QString folderPath = QFileInfo(folder).canonicalFilePath();
    const QString inside =
        folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        cannotOpen(path, QStringLiteral("it leads to no file."));
    if (folderPath.isEmpty() || !canonical.startsWith(inside))
        cannotOpen(path, QStringLiteral("it lies outside the report folder."));
    struct stat st = {};
    if (::stat(QFile::encodeName(canonical).constData(), &st) != 0)
        cannotOpen(path, qt_error_string(errno));
    if (const QString why = unfit(st); !why.isEmpty())
        cannotOpen(path, why);
    return path;
}

QByteArray readReportFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may do something, and
    // opening a pipe waits for a writer.
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0)
        cannotOpen(path, qt_error_string(errno));
    if (const QString why = unfit(st); !why.isEmpty())
        cannotOpen(path, why);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        cannotOpen(path, qt_error_string(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    // What was opened is what counts: the name may lead elsewhere by now.
    if (::fstat(fd, &st) != 0)
        cannotOpen(path, qt_error_string(errno));
    if (const QString why = unfit(st); !why.isEmpty())
        cannotOpen(path, why);
    QByteArray bytes(kMaxReportFileBytes + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            cannotOpen(path, qt_error_string(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > kMaxReportFileBytes)
        cannotOpen(path, tooLarge());
    bytes.truncate(got);
    return bytes;
}

} // namespace reports
