#pragma once

#include <QtGlobal>

namespace criteria {
class Recordset;
}

namespace pendrel {

// The number of rows of a fetched list, counted when first asked so the list's first
// rows never wait for it; 0 for a list not fetched, or (logged) one that cannot be counted.
qint32 countOf(const criteria::Recordset &rows);

} // namespace pendrel
