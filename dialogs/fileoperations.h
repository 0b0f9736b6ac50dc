#pragma once

#include <QString>

namespace pickwell {

// The open and save window's work on the disk: new folders, renames and
// deletes. Each returns false with the reason in `error` when it fails.
class FileOperations
{
public:
    // NewFolder1, then Newfolder2, Newfolder3 ... up to Newfolder255: the
    // first that names nothing in `folder`; empty when all are taken.
    static QString newFolderName(const QString &folder);
    static bool createFolder(const QString &folder, const QString &name, QString *error);
    // Renames the entry itself, also a symbolic link, never its target.
    static bool rename(const QString &path, const QString &newName, QString *error);
    // True when a folder holds anything, hidden entries too.
    static bool holdsContents(const QString &folder);
    // Moves the entry (a link as a link) to the trash. The root, mount points
    // and the home folder are refused.
    static bool moveToTrash(const QString &path, QString *error);

    static constexpr int MaxNewFolderNumber = 255;
};

} // namespace pickwell
