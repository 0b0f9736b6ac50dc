#pragma once

#include <QMap>
#include <QString>

namespace testsupport {

// The key=value lines a peer script writes to its info file; the file's path
// is in the environment variable `variable`. Ends the test when it is missing.
QMap<QString, QString> readPeerInfo(const char *variable);

} // namespace testsupport
