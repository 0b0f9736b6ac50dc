#include "aids/knowledgebase/kbpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace lorekeep {

QImage kbPicture(int id)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case 101: { // two arrows round a circle
        p.setPen(QPen(QColor(0, 110, 40), 2));
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 150 * 16);
        p.drawArc(QRectF(3, 3, 10, 10), 210 * 16, 150 * 16);
        p.setBrush(QColor(0, 110, 40));
        p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(14, 6), QPointF(9, 6)}));
        p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(2, 10), QPointF(7, 10)}));
        break;
    }
    case 102: // a printer with its sheet
        p.setPen(QColor(60, 60, 60));
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 6);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    case 103: { // a page with an arrow into it
        p.setPen(QColor(60, 60, 90));
        p.setBrush(QColor(255, 252, 230));
        p.drawRect(6, 1, 9, 13);
        QPainterPath arrow;
        arrow.moveTo(1, 6);
        arrow.lineTo(6, 6);
        arrow.lineTo(6, 3);
        arrow.lineTo(11, 8);
        arrow.lineTo(6, 13);
        arrow.lineTo(6, 10);
        arrow.lineTo(1, 10);
        arrow.closeSubpath();
        p.setPen(QColor(0, 80, 0));
        p.setBrush(QColor(40, 160, 40));
        p.drawPath(arrow);
        break;
    }
    case 104: // an open door
        p.setPen(QColor(80, 50, 20));
        p.setBrush(QColor(200, 150, 90));
        p.drawRect(3, 1, 10, 14);
        p.setBrush(QColor(120, 70, 30));
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(9, 3), QPointF(9, 15), QPointF(3, 15)}));
        break;
    default:
        break;
    }
    return image;
}

} // namespace lorekeep
