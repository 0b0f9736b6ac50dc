#pragma once

#include <QPixmap>

namespace dropkin {

// The drop button's picture: 15 x 17 pixels of RGB(222, 219, 206) with a black
// downward triangle of 7, 5, 3 and 1 pixels on rows 6 to 9, centred on column 7.
QPixmap dropArrowPicture();

} // namespace dropkin
