#include "platform/registry/registry.h"

#include "platform/core/comerror.h"
#include "platform/core/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kSource = QStringLiteral("Registry");
// The default value of a key; also marks an empty key as existing.
const QString kKeyMarker = QStringLiteral(".key");

QString fileName(Registry::Root root)
{
    return root == Registry::Root::LocalMachine ? QStringLiteral("machine.ini")
                                                : QStringLiteral("classes.ini");
}

QString groupOf(const QString &key)
{
    QString g = key;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.contains(QStringLiteral("//")))
        g.replace(QStringLiteral("//"), QStringLiteral("/"));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

bool canWrite(const QString &path)
{
    QFileInfo fi(path);
    if (fi.exists())
        return fi.isWritable();
    QFileInfo dir(fi.absolutePath());
    if (dir.exists())
        return dir.isWritable();
    return QDir().mkpath(fi.absolutePath());
}

// Settings may hold what a program needs to reach the database: a new file
// is readable by its owner only, or by the owner's group under /etc. The file
// is made before QSettings writes it, since its rewrite keeps the old mode.
std::unique_ptr<QSettings> openIni(const QString &path)
{
    const bool shared = path.startsWith(QLatin1String("/etc/"));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (shared)
            mode |= QFileDevice::ReadGroup;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
            file.setPermissions(mode);
    } else {
        // One found wider (a copy, an old umask) is narrowed to the new file's mode.
        const QString line = filemodes::narrow(path, shared ? 0640 : 0600);
        if (!line.isEmpty())
            qWarning().noquote() << line;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool hasKey(QSettings &s, const QString &group)
{
    s.sync();
    s.beginGroup(group);
    const bool found = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return found;
}

} // namespace

Registry::Registry(Root root)
{
    const QString dir = qEnvironmentVariable("QUORVEL_REGISTRY_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        m_writable = openIni(QDir(dir).filePath(fileName(root)));
        return;
    }
    const QString systemPath = QDir(QStringLiteral("/etc/quorvel")).filePath(fileName(root));
    if (canWrite(systemPath)) {
        m_writable = openIni(systemPath);
        return;
    }
    const QString userDir = userFolder();
    m_writable = openIni(QDir(userDir).filePath(fileName(root)));
    if (QFileInfo::exists(systemPath))
        m_system = openIni(systemPath);
}

Registry::~Registry() = default;

QString Registry::userFolder()
{
    QString dir = qEnvironmentVariable("QUORVEL_REGISTRY_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/quorvel");
    QDir().mkpath(dir);
    return dir;
}

QString Registry::filePath() const
{
    return m_writable->fileName();
}

QSettings *Registry::readerFor(const QString &key) const
{
    const QString g = groupOf(key);
    if (hasKey(*m_writable, g))
        return m_writable.get();
    if (m_system && hasKey(*m_system, g))
        return m_system.get();
    return nullptr;
}

bool Registry::keyExists(const QString &key) const
{
    return readerFor(key) != nullptr;
}

void Registry::createKey(const QString &key)
{
    const QString g = groupOf(key);
    if (hasKey(*m_writable, g))
        return;
    m_writable->setValue(g + QLatin1Char('/') + kKeyMarker, QString());
    m_writable->sync();
    if (m_writable->status() != QSettings::NoError)
        throw ComError(5, kSource,
                       QStringLiteral("Cannot write the settings file %1").arg(filePath()));
}

void Registry::deleteKey(const QString &key)
{
    m_writable->remove(groupOf(key));
    m_writable->sync();
}

QString Registry::value(const QString &key, const QString &name) const
{
    QSettings *s = readerFor(key);
    const QString path = groupOf(key) + QLatin1Char('/') + name;
    if (!s)
        throw ComError(MissingKeyError, kSource,
                       QStringLiteral("The settings key \"%1\" does not exist").arg(key));
    if (!s->contains(path))
        throw ComError(
            MissingKeyError, kSource,
            QStringLiteral("The setting \"%1\" of \"%2\" does not exist").arg(name, key));
    return s->value(path).toString();
}

void Registry::setValue(const QString &key, const QString &name, const QString &value)
{
    createKey(key);
    m_writable->setValue(groupOf(key) + QLatin1Char('/') + name, value);
    m_writable->sync();
    if (m_writable->status() != QSettings::NoError)
        throw ComError(5, kSource,
                       QStringLiteral("Cannot write the settings file %1").arg(filePath()));
}

} // namespace platform
