#pragma once

#include <QtGlobal>

namespace pendrel {

// What a fetch builds its list of.
enum MessageTypeConstants : qint32
{
    mtcThreads = 1,
    mtcMessages = 2,
};

// What a message is opened or composed for; 0 until set.
enum ActionTypeConstants : qint32
{
    atcNew = 1,
    atcReply = 2,
    atcReplyToAll = 3,
    atcForward = 4,
    atcRead = 5,
    atcEscalate = 6,
};

// Where a message lives; 0 until set.
enum DatabaseTableConstants : qint32
{
    dtcInbox = 1,
    dtcOUTbox = 2,
    dtcSentItems = 3,
    dtcDeletedItems = 4,
};

enum DeleteMessageConstants : qint32
{
    dmcMark = 1,
    dmcPermanent = 2,
};

enum ThreadStatusConstants : qint32
{
    tscClosed = 0,
    tscOpen = 1,
    tstFollowUp = 2,
};

} // namespace pendrel
