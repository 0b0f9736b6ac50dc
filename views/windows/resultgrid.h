#pragma once

#include <QStringList>

namespace criteria {
class Recordset;
}
namespace rowlane {
class FListView;
}

namespace viewwindows {

// One column per field, headed by its name; the fields a person has no use
// for ("Body", "MaskId", ...) are there but 0 wide. The rows go.
void setResultColumns(rowlane::FListView *list, const QStringList &fields);

// Appends the rows at positions first..last (from 1) of `rows`, each keyed
// by its position and "M" (12M), the cells as the fields' texts; an
// Attachment cell reads "0" for the value True (-1) and is empty otherwise.
void appendResultRows(rowlane::FListView *list, const criteria::Recordset &rows, int first,
                      int last);

// The position a result row's key stands for; 0 for a key of no row.
int positionOfKey(const QString &key);

} // namespace viewwindows
