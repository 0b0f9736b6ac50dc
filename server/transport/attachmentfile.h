#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <utility>

namespace transport {

// A file name that a mail gave an attachment, reduced to a plain name that
// stays inside the mail's folder: no folder parts, no "..", no leading dots,
// no control or direction-changing characters, at most 200 bytes (the
// extension kept). A name with nothing left becomes "attachment".
QString safeAttachmentName(const QString &mailName);

// The files of one mail's folder. Names are taken in memory, so that a mail
// of many parts under one name is numbered in linear time ("report (2).pdf").
// A file is written whole or not at all, mode 0660; it never overwrites or
// follows a link.
// Files are not yet durable when save() returns: syncPath() makes them so,
// for a whole batch at one point.
class AttachmentFolder
{
public:
    explicit AttachmentFolder(QString folder) : m_folder(std::move(folder)) {}

    // Writes `content` under the safe form of `mailName`; returns the full
    // path. Throws TransportError(Internal): permanent() when this file cannot
    // be written whatever the disk (a name the file system refuses), else the
    // store failed (disk full, no access, input/output error).
    QString save(const QString &mailName, const QByteArray &content);

private:
    QString nextFree(const QString &base);

    QString m_folder;
    QSet<QString> m_used;       // taken names, folded
    QHash<QString, int> m_next; // the next number to try for a base name
};

// Makes the file or folder at `path` durable (a folder: the names in it).
void syncPath(const QString &path);

} // namespace transport
