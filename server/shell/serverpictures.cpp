#include "server/shell/serverpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace servershell {

namespace {

QPixmap canvas()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QIcon serverIcon(int id)
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor fill = id == 101   ? QColor(0, 128, 0)
                        : id == 102 ? QColor(128, 128, 128)
                        : id == 103 ? QColor(255, 160, 0)
                                    : QColor(255, 200, 80);
    g.setBrush(fill);
    g.setPen(QPen(Qt::black, 1));
    // An envelope on a coloured disc.
    g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(3.5, 5.5, 9, 6));
    g.drawLine(QPointF(3.5, 5.5), QPointF(8, 9));
    g.drawLine(QPointF(12.5, 5.5), QPointF(8, 9));
    return QIcon(p);
}

QImage serverBitmap(int id)
{
    QImage p(16, 16, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    QPainterPath shape;
    switch (id) {
    case 101: // start: a triangle
        g.setBrush(QColor(0, 128, 0));
        shape.moveTo(4, 2);
        shape.lineTo(13, 8);
        shape.lineTo(4, 14);
        break;
    case 102: // stop: a square
        g.setBrush(QColor(192, 0, 0));
        shape.addRect(3, 3, 10, 10);
        break;
    case 103: // receive: an arrow down
        g.setBrush(QColor(0, 64, 160));
        shape.addPolygon(QPolygonF{{6, 2}, {10, 2}, {10, 8}, {13, 8}, {8, 14}, {3, 8}, {6, 8}});
        break;
    default: // send: an arrow up
        g.setBrush(QColor(0, 64, 160));
        shape.addPolygon(QPolygonF{{6, 14}, {10, 14}, {10, 8}, {13, 8}, {8, 2}, {3, 8}, {6, 8}});
        break;
    }
    g.drawPath(shape);
    return p;
}

} // namespace servershell
