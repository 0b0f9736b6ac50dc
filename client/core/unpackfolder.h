#pragma once

#include <QString>

namespace pendrel {

// The client's own folder for the attachments unpacked from saved message
// files; it lives as long as the process and is removed at its end.
QString unpackFolder();

} // namespace pendrel
