#pragma once

#include <QByteArray>
#include <QString>

namespace reports {

// The largest report definition read; the definitions are a few hundred bytes.
inline constexpr qint64 kMaxReportFileBytes = qint64(1024) * 1024;

// The path of the report file a catalogue row names. The name is a plain file
// name inside `folder`: an absolute name, one holding "/", "\" or "..", and one
// whose canonical path lies outside the folder are refused, and so is a name
// that leads to something other than a regular file of at most
// kMaxReportFileBytes. A name that leads nowhere is left for the reader to
// report. Throws ComError(kBadDefinition).
QString reportFileInFolder(const QString &folder, const QString &name);

// The bytes of a report file, which must be a regular file of at most
// kMaxReportFileBytes; a pipe or a device is refused without being waited on.
// Throws ComError(kBadDefinition).
QByteArray readReportFile(const QString &path);

} // namespace reports
