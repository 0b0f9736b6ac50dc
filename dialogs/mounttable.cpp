#include "dialogs/mounttable.h"

#include "dialogs/logging.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace pickwell {

namespace {

constexpr int Attempts = 3;

// The kernel writes blanks, tabs, newlines and backslashes in names as octal escapes.
QString unescape(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size() && field.at(i + 1).isDigit() &&
            field.at(i + 2).isDigit() && field.at(i + 3).isDigit()) {
            out.append(QChar(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            out.append(field.at(i));
        }
    }
    return out;
}

} // namespace

QString MountTable::defaultFile()
{
    const QString file = qEnvironmentVariable("QUORVEL_MOUNTS");
    return file.isEmpty() ? QStringLiteral("/proc/mounts") : file;
}

QList<Mount> MountTable::read(const QString &file)
{
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCWarning(lcDialogs).noquote()
                << "The mounted file systems could not be read from" << file << "(attempt"
                << attempt << "of" << Attempts << "):" << in.errorString();
            continue;
        }
        QList<Mount> mounts;
        QTextStream text(&in);
        QString line;
        while (text.readLineInto(&line)) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 3)
                continue;
            mounts.append({unescape(fields.at(0)), unescape(fields.at(1)), fields.at(2)});
        }
        return mounts;
    }
    return {};
}

bool MountTable::isDisk(const QString &type)
{
    static const QSet<QString> disks = {
        QStringLiteral("ext2"),    QStringLiteral("ext3"),    QStringLiteral("ext4"),
        QStringLiteral("xfs"),     QStringLiteral("btrfs"),   QStringLiteral("vfat"),
        QStringLiteral("exfat"),   QStringLiteral("ntfs"),    QStringLiteral("ntfs3"),
        QStringLiteral("f2fs"),    QStringLiteral("jfs"),     QStringLiteral("zfs"),
        QStringLiteral("hfsplus"), QStringLiteral("fuseblk"), QStringLiteral("overlay")};
    return disks.contains(type) || isNetwork(type);
}

bool MountTable::isNetwork(const QString &type)
{
    static const QSet<QString> network = {QStringLiteral("cifs"), QStringLiteral("smb3"),
                                          QStringLiteral("nfs"), QStringLiteral("nfs4"),
                                          QStringLiteral("fuse.sshfs")};
    return network.contains(type);
}

bool MountTable::isRemovableMedia(const Mount &mount)
{
    return mount.mountPoint.startsWith(QLatin1String("/media/")) ||
           mount.mountPoint.startsWith(QLatin1String("/run/media/"));
}

} // namespace pickwell
