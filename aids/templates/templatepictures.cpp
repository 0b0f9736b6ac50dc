#include "aids/templates/templatepictures.h"

#include <QPainter>
#include <QPainterPath>

namespace templatelib {

namespace {

void page(QPainter &p)
{
    p.setPen(QColor(70, 70, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF(
        {QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
}

} // namespace

QImage templatePicture(int id)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case 101: // a new page with a spark
        page(p);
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
    case 103: // a red cross
        p.setPen(QPen(QColor(190, 20, 20), 3));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case 104: // an open door
        p.setPen(QColor(80, 50, 20));
        p.setBrush(QColor(200, 150, 90));
        p.drawRect(3, 1, 10, 14);
        p.setBrush(QColor(120, 70, 30));
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(9, 3), QPointF(9, 15), QPointF(3, 15)}));
        break;
    case 105: { // a page with an arrow into it
        page(p);
        QPainterPath arrow;
        arrow.moveTo(0, 7);
        arrow.lineTo(5, 7);
        arrow.lineTo(5, 4);
        arrow.lineTo(10, 9);
        arrow.lineTo(5, 14);
        arrow.lineTo(5, 11);
        arrow.lineTo(0, 11);
        arrow.closeSubpath();
        p.setPen(QColor(0, 80, 0));
        p.setBrush(QColor(40, 160, 40));
        p.drawPath(arrow);
        break;
    }
    default:
        break;
    }
    return image;
}

} // namespace templatelib
