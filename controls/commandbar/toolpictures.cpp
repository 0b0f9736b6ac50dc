#include "controls/commandbar/toolpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace commandbar {

QImage toolPicture(const std::function<void(QPainter &)> &draw, bool sharp)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, !sharp);
    draw(p);
    return image;
}

void drawOpenDoor(QPainter &p)
{
    p.setPen(QColor(80, 50, 20));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(3, 1, 10, 14);
    p.setBrush(QColor(120, 70, 30));
    p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(9, 3), QPointF(9, 15), QPointF(3, 15)}));
}

void drawRedCross(QPainter &p)
{
    p.setPen(QPen(QColor(190, 20, 20), 3));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawPage(QPainter &p)
{
    p.setPen(QColor(70, 70, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF(
        {QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
}

void drawInsertPage(QPainter &p)
{
    drawPage(p);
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
}

} // namespace commandbar
