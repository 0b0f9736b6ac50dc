#pragma once

#include <QList>
#include <QString>

namespace pickwell {

// One mounted file system as the kernel lists it.
struct Mount
{
    QString source;     // "/dev/sda1", "//server/share", "server:/export"
    QString mountPoint; // where it is mounted
    QString type;       // "ext4", "cifs", "nfs4", ...
};

// The machine's mounted file systems: /proc/mounts, or the file named by
// QUORVEL_MOUNTS (tests). A read that fails is tried again, three times in
// all; after that the table is empty and the log says why.
class MountTable
{
public:
    static QString defaultFile();
    static QList<Mount> read(const QString &file = defaultFile());

    // Disk file systems a user keeps files on (no kernel, memory or CD-ROM
    // file systems).
    static bool isDisk(const QString &type);
    static bool isNetwork(const QString &type);
    static bool isRemovableMedia(const Mount &mount);
};

} // namespace pickwell
