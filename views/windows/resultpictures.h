#pragma once

#include <QImage>

namespace viewwindows {

// The 16 x 16 pictures of the result list's commands: 101 read, 102 reply,
// 103 forward, 104 delete.
QImage resultPicture(int id);

} // namespace viewwindows
