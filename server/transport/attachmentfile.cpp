#include "server/transport/attachmentfile.h"

#include "platform/core/filemodes.h"
#include "server/transport/transporterror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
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

// A failure of one file. Only a name the file system refuses is this mail's
// own; a full disk, missing rights or a failing disk are the store's.
TransportError writeFailure(const QString &what, int err)
{
    const bool mailsOwn = err == ENAMETOOLONG || err == EINVAL || err == EILSEQ;
    return TransportError(errors::Internal,
                          QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(err))),
                          mailsOwn);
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

QString AttachmentFolder::nextFree(const QString &base)
{
    if (!m_used.contains(base.toLower()))
        return base;
    int &n = m_next[base.toLower()];
    if (n < 2)
        n = 2;
    for (;; ++n) {
        const QString candidate = numbered(base, n);
        if (!m_used.contains(candidate.toLower()))
            return candidate;
    }
}

QString AttachmentFolder::save(const QString &mailName, const QByteArray &content)
{
    const QString base = safeAttachmentName(mailName);
    const QDir dir(m_folder);
    for (;;) {
        const QString name = nextFree(base);
        m_used.insert(name.toLower());
        const QString path = dir.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              platform::filemodes::SharedFile);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            throw writeFailure(QStringLiteral("Cannot create \"%1\"").arg(path), errno);
        if (!platform::filemodes::shareNewFile(fd)) {
            const int err = errno;
            ::close(fd);
            ::unlink(native.constData());
            throw writeFailure(QStringLiteral("Cannot set the mode of \"%1\"").arg(path), err);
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
                throw writeFailure(QStringLiteral("Cannot write \"%1\"").arg(path), err);
            }
            done += n;
        }
        if (::close(fd) != 0) {
            const int err = errno;
            ::unlink(native.constData());
            throw writeFailure(QStringLiteral("Cannot write \"%1\"").arg(path), err);
        }
        return path;
    }
}

void syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw writeFailure(QStringLiteral("Cannot open \"%1\"").arg(path), errno);
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!synced)
        throw writeFailure(QStringLiteral("Cannot make \"%1\" durable").arg(path), err);
}

} // namespace transport
