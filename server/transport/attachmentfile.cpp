#include "server/transport/attachmentfile.h"

#include "server/transport/transporterror.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace transport {

namespace {

constexpr int MaxNameBytes = 200;

bool unwanted(QChar c)
{
    const QChar::Category cat = c.category();
    // Control characters, and format characters such as U+202E, which can
    // make "evil\u202Efdp.exe" look like a PDF.
    return cat == QChar::Other_Control || cat == QChar::Other_Format ||
           cat == QChar::Other_NotAssigned || c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString bounded(const QString &name)
{
    if (name.toUtf8().size() <= MaxNameBytes)
        return name;
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString ext = dot > 0 && name.size() - dot <= 20 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - ext.size());
    while (!stem.isEmpty() && (stem + ext).toUtf8().size() > MaxNameBytes)
        stem.chop(1);
    if (!stem.isEmpty() && stem.back().isHighSurrogate())
        stem.chop(1);
    return stem + ext;
}

QString numbered(const QString &name, int n)
{
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    return bounded(stem + QStringLiteral(" (%1)").arg(n) + ext);
}

} // namespace

QString safeAttachmentName(const QString &mailName)
{
    QString name = mailName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString clean;
    for (QChar c : name) {
        if (!unwanted(c))
            clean.append(c);
    }
    while (clean.contains(QLatin1String("..")))
        clean.replace(QLatin1String(".."), QLatin1String("."));
    // Leading dots would hide the file from the folder listing.
    while (!clean.isEmpty() && (clean.front() == QLatin1Char('.') || clean.front().isSpace()))
        clean.remove(0, 1);
    while (!clean.isEmpty() && (clean.back() == QLatin1Char('.') || clean.back().isSpace()))
        clean.chop(1);
    if (clean.isEmpty())
        clean = QStringLiteral("attachment");
    return bounded(clean);
}

QString saveAttachment(const QString &folder, const QString &mailName, const QByteArray &content)
{
    const QString base = safeAttachmentName(mailName);
    const QDir dir(folder);
    for (int n = 1; n < 10000; ++n) {
        const QString path = dir.filePath(n == 1 ? base : numbered(base, n));
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw TransportError(errors::Internal,
                                 QStringLiteral("Cannot create \"%1\": %2")
                                     .arg(path, QString::fromLocal8Bit(strerror(errno))));
        }
        qsizetype done = 0;
        while (done < content.size()) {
            const ssize_t n =
                ::write(fd, content.constData() + done, size_t(content.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int err = errno;
                ::close(fd);
                ::unlink(native.constData());
                throw TransportError(errors::Internal,
                                     QStringLiteral("Cannot write \"%1\": %2")
                                         .arg(path, QString::fromLocal8Bit(strerror(err))));
            }
            done += n;
        }
        const bool synced = ::fsync(fd) == 0;
        const int err = errno;
        ::close(fd);
        if (!synced) {
            ::unlink(native.constData());
            throw TransportError(errors::Internal,
                                 QStringLiteral("Cannot write \"%1\": %2")
                                     .arg(path, QString::fromLocal8Bit(strerror(err))));
        }
        return path;
    }
    throw TransportError(
        errors::Internal,
        QStringLiteral("Too many attachments named \"%1\" in %2").arg(base, folder));
}

void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw TransportError(errors::Internal,
                             QStringLiteral("Cannot open the folder \"%1\": %2")
                                 .arg(folder, QString::fromLocal8Bit(strerror(errno))));
    ::fsync(fd);
    ::close(fd);
}

} // namespace transport
