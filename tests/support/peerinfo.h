#pragma once

#include <QMap>
#include <QString>

namespace testsupport {

// The key=value lines a test server's script writes to its info file; empty
// when the file cannot be read.
QMap<QString, QString> readInfoFile(const QString &path);

// The info file whose path is in the environment variable `variable`. Ends
// the test when it is missing.
QMap<QString, QString> readPeerInfo(const char *variable);

} // namespace testsupport
