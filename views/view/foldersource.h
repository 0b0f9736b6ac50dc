#pragma once

#include "views/criteria/valueslot.h"
#include "views/view/directions.h"

namespace view {

// The source and condition of a fixed query, with a '?' where the caller's
// Parameter1 goes (the owner, or the thread of vdThreadMessages).
struct FolderSource
{
    QString sql;
    criteria::ValueSlots values;
};

// Empty for a value outside the enumeration.
FolderSource folderSource(qint32 direction);

} // namespace view
