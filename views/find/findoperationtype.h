#pragma once

#include <QtGlobal>

namespace find {

// What the user chose to do with a found message.
enum FindOperationType : qint32
{
    findRead = 1,
    findRepley = 2,
    findForward = 3,
    findDeleteMark = 4,
    findDelete = 5,
};

} // namespace find
