#pragma once

#include <QtGlobal>

namespace view {

// Which fixed query `ViewObject::Fetch` runs.
enum Directions : qint32
{
    vdNone = 0, // saved views: every undeleted message with its thread
    vdInbox = 1,
    vdOutbox = 2,
    vdSentitems = 3,
    vdDeletedItems = 4,
    vdClosed = 5,
    vdThreadMessages = 6,
    vdFollowUp = 7,
};

enum ViewMode : qint32
{
    vmFetchValues = 0, // load a view to fetch it
    vmEditView = 1,    // load a view to edit it, with its base object
};

} // namespace view
