#pragma once

#include <QList>
#include <QString>

namespace pickwell {

// The "drives" the dialogs offer: the root, the user's home folder and the
// mount points of the disk and network file systems, each once, in that order.
struct Drive
{
    enum Kind
    {
        Fixed,
        Removable,
        Network
    };
    QString path;
    Kind kind = Fixed;
};

QList<Drive> driveList();

// True for a folder the dialogs never delete: the root, a mount point, the home folder.
bool isDriveOrHome(const QString &path);

} // namespace pickwell
