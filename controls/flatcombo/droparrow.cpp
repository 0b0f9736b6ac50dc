#include "controls/flatcombo/droparrow.h"

#include <QImage>

namespace dropkin {

QPixmap dropArrowPicture()
{
    QImage image(15, 17, QImage::Format_RGB32);
    image.fill(QColor(222, 219, 206));
    for (int step = 0; step < 4; ++step) {
        const int row = 6 + step;
        for (int column = 7 - (3 - step); column <= 7 + (3 - step); ++column)
            image.setPixel(column, row, qRgb(0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

} // namespace dropkin
