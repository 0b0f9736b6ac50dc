#pragma once

#include <QStringList>

namespace pickwell {

// The entries of a comma-separated filter list ("txt,doc"), each an extension
// without its dot, "*" for all files. Entries are kept as they stand: no
// trimming, and an empty piece between two commas is an empty entry.
QStringList parseFilterList(const QString &list);

// The text after the last "." of a file name; a name without "." is its own
// extension.
QString extensionOf(const QString &fileName);

// How many times a file is listed under the filter list: once for every entry
// its extension equals, letter case aside. An "*" entry passes every file.
int filterPasses(const QString &fileName, const QStringList &filters);

// The filter box's text for an entry: "*." and the entry, "*.*" for "*".
QString filterBoxText(const QString &entry);

} // namespace pickwell
