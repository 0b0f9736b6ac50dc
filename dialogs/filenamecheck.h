#pragma once

#include <QString>

namespace pickwell {

// True when `name` can name a file or folder inside a folder: fewer than 255
// characters, not "." or "..", and none of / \ | < > ? * : or the double
// quotation mark.
bool IsValidFileName(const QString &name);

} // namespace pickwell
