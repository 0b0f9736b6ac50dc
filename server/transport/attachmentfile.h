#pragma once

#include <QByteArray>
#include <QString>

namespace transport {

// A file name that a mail gave an attachment, reduced to a plain name that
// stays inside the mail's folder: no folder parts, no "..", no leading dots,
// no control or direction-changing characters, at most 200 bytes (the
// extension kept). A name with nothing left becomes "attachment".
QString safeAttachmentName(const QString &mailName);

// Writes `content` into `folder` under the safe form of `mailName`; a name
// already taken gets a numbered suffix ("report (2).pdf"). The file is on
// disk when this returns; never overwrites or follows a link. Returns the
// full path. Throws TransportError(Internal) when the file cannot be written.
QString saveAttachment(const QString &folder, const QString &mailName, const QByteArray &content);

// Makes the folder's new entries durable (after the files are saved).
void syncFolder(const QString &folder);

} // namespace transport
