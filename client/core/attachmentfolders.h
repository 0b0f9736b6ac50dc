#pragma once

#include <QString>
#include <QStringList>

namespace pendrel {

// The attachments tree: under the root (tConfig.sAttachmentsPath, with or
// without a trailing "/") one folder per mail, named by its number, inside
// "Received Messages" or "Sent Messages".
struct AttachmentFolders
{
    static const QString Received; // "Received Messages"
    static const QString Sent;     // "Sent Messages"

    // The folder of one mail; empty when the root is empty.
    static QString folderOf(const QString &root, const QString &subFolder, qint32 messageId);
    // The sub-folder of a mail by where it lives: queued and sent mail in
    // "Sent Messages", everything else in "Received Messages".
    static QString subFolderFor(qint32 databaseTable);

    // The file lies inside the folder, links resolved; false for an empty folder.
    static bool isInside(const QString &folder, const QString &file);

    // Removes each folder that exists, with its files; a folder that cannot
    // be removed is reported and the others are still removed. Called after
    // the commit of a deletion, so files never go when the rows stay.
    static void removeFolders(const QStringList &folders);
};

} // namespace pendrel
