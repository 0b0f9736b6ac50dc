#include "user/dialogs/logonpicture.h"

#include <QPainter>
#include <QPainterPath>

namespace user {

QPixmap logonPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // The shackle, then the body over its feet.
    QPen shackle(QColor(0x70, 0x70, 0x78), 3.2 * s, Qt::SolidLine, Qt::FlatCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(10 * s, 16 * s);
    arc.lineTo(10 * s, 11 * s);
    arc.arcTo(QRectF(10 * s, 4 * s, 12 * s, 13 * s), 180, -180);
    arc.lineTo(22 * s, 16 * s);
    p.drawPath(arc);
    QLinearGradient gold(0, 15 * s, 0, 30 * s);
    gold.setColorAt(0, QColor(0xF4, 0xD0, 0x5A));
    gold.setColorAt(1, QColor(0xC0, 0x8A, 0x10));
    p.setPen(QPen(QColor(0x80, 0x5A, 0x08), 1.0 * s));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(6 * s, 15 * s, 20 * s, 15 * s), 2.5 * s, 2.5 * s);
    // The keyhole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x2C, 0x04));
    p.drawEllipse(QPointF(16 * s, 21 * s), 2.2 * s, 2.2 * s);
    p.drawRect(QRectF(15.1 * s, 21 * s, 1.8 * s, 5 * s));
    return picture;
}

} // namespace user
