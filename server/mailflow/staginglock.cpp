#include "server/mailflow/staginglock.h"

#include "platform/core/filemodes.h"
#include "platform/db/database.h"

#include <QDir>
#include <QLoggingCategory>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mailflow {

namespace {

Q_LOGGING_CATEGORY(lcStaging, "quorvel.server.mailflow")

// One key for every mail server of the database: "Quorvel" staging.
const QString LockKey = QStringLiteral("5148270551");

bool onServer(const platform::db::Database &db)
{
    return db.dialect() == platform::db::Dialect::Postgres;
}

// The lock file beside the folders it guards; -1 when it cannot be opened (no folder can be
// made there either, so there is nothing to guard).
int openLockFile(const QString &attachmentsRoot)
{
    const QString root = attachmentsRoot.trimmed();
    if (root.isEmpty() || !platform::filemodes::makeSharedFolder(root))
        return -1;
    const QByteArray path = QFile::encodeName(QDir(root).filePath(QStringLiteral(".staging-lock")));
    const int fd =
        ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, platform::filemodes::SharedFile);
    if (fd < 0)
        qCWarning(lcStaging).noquote()
            << QStringLiteral("The staging lock file \"%1\" cannot be opened: %2")
                   .arg(QFile::decodeName(path), QString::fromLocal8Bit(strerror(errno)));
    return fd;
}

int lockFile(int fd, int operation)
{
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

StagingHold::StagingHold(platform::db::Database &db, const QString &attachmentsRoot)
{
    if (onServer(db)) {
        db.query(QStringLiteral("SELECT pg_advisory_lock_shared(%1)").arg(LockKey));
        m_server = &db;
        return;
    }
    m_file = openLockFile(attachmentsRoot);
    if (m_file >= 0 && lockFile(m_file, LOCK_SH) != 0) {
        ::close(m_file);
        m_file = -1;
    }
}

StagingHold::~StagingHold()
{
    if (m_server) {
        try {
            if (m_server->isOpen())
                m_server->query(
                    QStringLiteral("SELECT pg_advisory_unlock_shared(%1)").arg(LockKey));
        } catch (const platform::ComError &e) {
            // The lock goes with the session.
            qCWarning(lcStaging).noquote()
                << "Letting the staging lock go failed:" << e.description();
        }
    }
    if (m_file >= 0)
        ::close(m_file);
}

SweepHold::~SweepHold()
{
    if (m_file >= 0)
        ::close(m_file);
}

bool SweepHold::tryTake(platform::db::Database &db, const QString &attachmentsRoot)
{
    if (onServer(db))
        return db.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)").arg(LockKey))
            .toBool();
    if (m_file < 0)
        m_file = openLockFile(attachmentsRoot);
    // Without the file, no staging can hold it either.
    return m_file < 0 || lockFile(m_file, LOCK_EX | LOCK_NB) == 0;
}

} // namespace mailflow
