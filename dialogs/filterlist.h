#pragma once

#include <QStringList>

namespace pickwell {

// The entries of a comma-separated filter list ("txt,doc"), each an extension
// without its dot, "*" for all files. Entries are kept as they stand: no
// trimming, and an empty piece between two commas is an empty entry.
QStringList parseFilterList(const QString &list);

} // namespace pickwell
