#include "dialogs/drivelist.h"

#include "dialogs/mounttable.h"

#include <QDir>
#include <QFileInfo>

namespace pickwell {

QList<Drive> driveList()
{
    QList<Drive> drives{{QStringLiteral("/"), Drive::Fixed}};
    auto add = [&drives](const QString &path, Drive::Kind kind) {
        const QString clean = QDir::cleanPath(path);
        for (const Drive &d : std::as_const(drives)) {
            if (d.path == clean)
                return;
        }
        drives.append({clean, kind});
    };
    add(QDir::homePath(), Drive::Fixed);
    for (const Mount &m : MountTable::read()) {
        if (!MountTable::isDisk(m.type) || !QFileInfo(m.mountPoint).isDir())
            continue;
        if (m.mountPoint.startsWith(QLatin1String("/proc")) ||
            m.mountPoint.startsWith(QLatin1String("/sys")) ||
            m.mountPoint.startsWith(QLatin1String("/dev")))
            continue;
        const Drive::Kind kind = MountTable::isNetwork(m.type)     ? Drive::Network
                                 : MountTable::isRemovableMedia(m) ? Drive::Removable
                                                                   : Drive::Fixed;
        add(m.mountPoint, kind);
    }
    return drives;
}

bool isDriveOrHome(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean == QLatin1String("/") || clean == QDir::cleanPath(QDir::homePath()))
        return true;
    for (const Mount &m : MountTable::read()) {
        if (QDir::cleanPath(m.mountPoint) == clean)
            return true;
    }
    return false;
}

} // namespace pickwell
