#include "aids/templates/templatepictures.h"

#include "controls/commandbar/toolpictures.h"

#include <QPainter>

namespace templatelib {

QImage templatePicture(int id)
{
    return commandbar::toolPicture([id](QPainter &p) {
        switch (id) {
        case 101: // a new page with a spark
            commandbar::drawPage(p);
            p.setPen(QPen(QColor(230, 160, 0), 2));
            p.drawLine(QPointF(11, 9), QPointF(15, 9));
            p.drawLine(QPointF(13, 7), QPointF(13, 11));
            break;
        case 102: // a disk
            p.setPen(QColor(30, 40, 90));
            p.setBrush(QColor(60, 80, 160));
            p.drawRect(2, 2, 12, 12);
            p.setBrush(Qt::white);
            p.drawRect(4, 2, 8, 5);
            p.setBrush(QColor(200, 200, 210));
            p.drawRect(5, 10, 6, 4);
            break;
        case 103:
            commandbar::drawRedCross(p);
            break;
        case 104:
            commandbar::drawOpenDoor(p);
            break;
        case 105:
            commandbar::drawInsertPage(p);
            break;
        default:
            break;
        }
    });
}

} // namespace templatelib
