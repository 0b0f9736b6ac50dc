#include "vaultkit/toolfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vaultkit {

const QString ToolFiles::BackupFolderName = QStringLiteral("BackUp");

ToolFiles::ToolFiles(const QString &databaseFile)
    : m_databaseFile(QFileInfo(databaseFile).absoluteFilePath()),
      m_folder(QFileInfo(databaseFile).absolutePath()), m_name(QFileInfo(databaseFile).fileName())
{
}

QString ToolFiles::backupFolder() const
{
    return QDir(m_folder).filePath(BackupFolderName);
}

QString ToolFiles::backupFile() const
{
    return QDir(backupFolder()).filePath(m_name);
}

QString ToolFiles::compactedCopy() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".compacting"));
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace vaultkit
