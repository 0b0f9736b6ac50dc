#pragma once

#include <QImage>

namespace mainwindow {

// The client's bitmaps by number: the pictures of its tools, 16 by 16 but for
// 112 (10 by 9) and 119 (18 by 17). Throws platform::ComError 326 for a
// number it does not hold.
QImage LoadResPicture(int id);

} // namespace mainwindow
