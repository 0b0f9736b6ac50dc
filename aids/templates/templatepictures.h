#pragma once

#include <QImage>

namespace templatelib {

// The template window's pictures by resource number: 101 New, 102 Save,
// 103 Delete, 104 Exit, 105 Insert.
QImage templatePicture(int id);

} // namespace templatelib
