#include "aids/knowledgebase/kbpictures.h"

#include "controls/commandbar/toolpictures.h"

#include <QPainter>

namespace lorekeep {

QImage kbPicture(int id)
{
    return commandbar::toolPicture([id](QPainter &p) {
        switch (id) {
        case 101: // two arrows round a circle
            p.setPen(QPen(QColor(0, 110, 40), 2));
            p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 150 * 16);
            p.drawArc(QRectF(3, 3, 10, 10), 210 * 16, 150 * 16);
            p.setBrush(QColor(0, 110, 40));
            p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(14, 6), QPointF(9, 6)}));
            p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(2, 10), QPointF(7, 10)}));
            break;
        case 102: // a printer with its sheet
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 8, 6);
            p.setBrush(QColor(150, 150, 160));
            p.drawRect(1, 6, 14, 6);
            p.setBrush(Qt::white);
            p.drawRect(4, 10, 8, 5);
            break;
        case 103:
            commandbar::drawInsertPage(p);
            break;
        case 104:
            commandbar::drawOpenDoor(p);
            break;
        default:
            break;
        }
    });
}

} // namespace lorekeep
