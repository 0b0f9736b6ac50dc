#include "dialogs/messageicons.h"

#include <QPainter>
#include <QPainterPath>

namespace pickwell {

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled.
constexpr qreal Grid = 32.0;

void glyph(QPainter &p, const QRectF &box, const QString &text, const QColor &colour, int points)
{
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(points);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void bubble(QPainter &p, const QString &text)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 28, 21), 6, 6);
    QPainterPath tail;
    tail.moveTo(8, 21);
    tail.lineTo(6, 30);
    tail.lineTo(15, 22);
    tail.closeSubpath();
    path = path.united(tail);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(path);
    glyph(p, QRectF(2, 2, 28, 21), text, QColor(0x10, 0x40, 0xC0), 18);
}

void disc(QPainter &p, const QColor &fill, const QString &text)
{
    p.setPen(QPen(fill.darker(140), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    glyph(p, QRectF(2, 2, 28, 28), text, Qt::white, 20);
}

void cross(QPainter &p)
{
    p.setPen(QPen(QColor(0x90, 0x10, 0x10), 1.2));
    p.setBrush(QColor(0xD8, 0x20, 0x20));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

void stopSign(QPainter &p)
{
    QPolygonF octagon;
    for (const QPointF &pt : {QPointF(10, 2), QPointF(22, 2), QPointF(30, 10), QPointF(30, 22),
                              QPointF(22, 30), QPointF(10, 30), QPointF(2, 22), QPointF(2, 10)})
        octagon << pt;
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.2));
    p.setBrush(QColor(0xD0, 0x10, 0x10));
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 13.5, 18, 5));
}

void warning(QPainter &p)
{
    QPolygonF triangle;
    triangle << QPointF(16, 2) << QPointF(30.5, 29) << QPointF(1.5, 29);
    p.setPen(QPen(QColor(0x60, 0x50, 0x00), 1.2));
    p.setBrush(QColor(0xF8, 0xD8, 0x20));
    p.drawPolygon(triangle);
    glyph(p, QRectF(2, 9, 28, 20), QStringLiteral("!"), Qt::black, 18);
}

void diskettes(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        const QRectF disk(2 + i * 5, 2 + i * 5, 18, 18);
        p.setPen(QPen(QColor(0x10, 0x10, 0x30), 1));
        p.setBrush(QColor(0x20, 0x40, 0x90));
        p.drawRect(disk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(disk.left() + 3, disk.top() + 1, 12, 7));
        p.setBrush(QColor(0xB0, 0xB0, 0xB8));
        p.drawRect(QRectF(disk.left() + 5, disk.bottom() - 6, 8, 6));
    }
}

void envelope(QPainter &p)
{
    const QRectF body(2, 7, 28, 19);
    p.setPen(QPen(QColor(0x70, 0x58, 0x00), 1.2));
    p.setBrush(QColor(0xF8, 0xE0, 0x60));
    p.drawRect(body);
    p.drawLine(body.topLeft(), QPointF(16, 18));
    p.drawLine(body.topRight(), QPointF(16, 18));
}

} // namespace

int MessageIcons::pictureFor(int iconType)
{
    switch (iconType) {
    case 1:
        return 113;
    case 4:
        return 118;
    case 6:
        return 120;
    case 8:
        return 122;
    case 9:
        return 123;
    case 10:
        return 124;
    default:
        return 121;
    }
}

QPixmap MessageIcons::picture(int number, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);
    switch (number) {
    case 113:
        diskettes(p);
        break;
    case 118:
        disc(p, QColor(0x20, 0x90, 0x30), QStringLiteral("?"));
        break;
    case 120:
        stopSign(p);
        break;
    case 122:
        bubble(p, QStringLiteral("?"));
        break;
    case 123:
        warning(p);
        break;
    case 124:
        cross(p);
        break;
    case 139:
        envelope(p);
        break;
    default:
        bubble(p, QStringLiteral("i"));
        break;
    }
    return pixmap;
}

QIcon MessageIcons::windowIcon()
{
    QIcon icon;
    icon.addPixmap(picture(139, 16));
    icon.addPixmap(picture(139, 32));
    return icon;
}

} // namespace pickwell
