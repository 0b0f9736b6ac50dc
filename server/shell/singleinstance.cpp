#include "server/shell/singleinstance.h"

#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace servershell {

SingleInstance::SingleInstance(const QString &programName)
{
    const QString folder = QFileInfo(platform::Registry().filePath()).absolutePath();
    m_lock =
        std::make_unique<QLockFile>(QDir(folder).filePath(programName + QStringLiteral(".lock")));
    // A lock whose process is gone is taken over; a running copy's never goes stale.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace servershell
