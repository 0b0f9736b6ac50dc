#pragma once

#include <QString>
#include <filesystem>

namespace vaultkit {

// Where the tool finds its files: the database file, its folder, and the one
// backup, a file of the same name in the folder "BackUp" beside it.
class ToolFiles
{
public:
    explicit ToolFiles(const QString &databaseFile);

    QString databaseFile() const { return m_databaseFile; }
    QString databaseFolder() const { return m_folder; }
    QString backupFolder() const;
    QString backupFile() const;
    // The compacted copy while it is written and checked, beside the database
    // so that putting it in place is one rename.
    QString compactedCopy() const;

    static const QString BackupFolderName; // "BackUp"

private:
    QString m_databaseFile;
    QString m_folder;
    QString m_name;
};

// A path as the file system functions take it.
std::filesystem::path nativePath(const QString &path);

} // namespace vaultkit
