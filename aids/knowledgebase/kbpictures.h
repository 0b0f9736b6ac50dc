#pragma once

#include <QImage>

namespace lorekeep {

// The knowledge-base window's tool pictures by resource number: 101 Refresh,
// 102 Print, 103 Insert Article, 104 Exit.
QImage kbPicture(int id);

} // namespace lorekeep
