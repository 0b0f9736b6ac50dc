#include "console/mainwindow/consolepictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wardell {

namespace {

const QColor Ink(40, 40, 40);
const QColor Blue(0, 70, 160);
const QColor Green(0, 128, 0);
const QColor Red(190, 20, 20);
const QColor Paper(250, 250, 240);
const QColor Amber(230, 160, 0);

void person(QPainter &g, QPointF at, const QColor &colour)
{
    g.setBrush(colour);
    g.drawEllipse(QRectF(at.x() - 2.5, at.y(), 5, 5));
    g.drawRoundedRect(QRectF(at.x() - 4, at.y() + 5.5, 8, 6), 2, 2);
}

void plug(QPainter &g, bool joined)
{
    g.setBrush(joined ? Green : QColor(130, 130, 130));
    g.drawRect(QRectF(1.5, 6.5, 5, 4));
    g.drawRect(QRectF(9.5, 6.5, 5, 4));
    g.drawLine(QPointF(6.5, 7.5), joined ? QPointF(9.5, 7.5) : QPointF(7.5, 7.5));
    g.drawLine(QPointF(6.5, 9.5), joined ? QPointF(9.5, 9.5) : QPointF(7.5, 9.5));
    if (!joined) {
        g.setPen(QPen(Red, 1.5));
        g.drawLine(QPointF(6.5, 3), QPointF(9.5, 14));
    }
}

} // namespace

QImage consoleBitmap(int id)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Ink, 1));
    switch (id) {
    case 101:
        plug(g, true);
        break;
    case 102:
        plug(g, false);
        break;
    case 103: // a sheet with a star
        g.setBrush(Paper);
        g.drawRect(QRectF(3.5, 1.5, 9, 13));
        g.setBrush(Amber);
        g.drawEllipse(QRectF(9, 0.5, 6, 6));
        break;
    case 104: // a cross
        g.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case 107: { // two turning arrows
        g.setPen(QPen(Green, 2));
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 150 * 16);
        g.drawArc(QRectF(3, 3, 10, 10), 210 * 16, 150 * 16);
        g.setPen(Qt::NoPen);
        g.setBrush(Green);
        QPainterPath head;
        head.moveTo(11, 1);
        head.lineTo(15, 5);
        head.lineTo(10, 6);
        g.drawPath(head);
        break;
    }
    case 108: // a question mark on a disc
        g.setBrush(Blue);
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        g.setPen(Qt::white);
        g.setFont(QFont(QStringLiteral("Sans"), 8, QFont::Bold));
        g.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 109: // a door with an arrow out
        g.setBrush(QColor(150, 100, 50));
        g.drawRect(QRectF(2.5, 1.5, 7, 13));
        g.setPen(QPen(Red, 2));
        g.drawLine(QPointF(8, 8), QPointF(15, 8));
        g.drawLine(QPointF(12, 5), QPointF(15, 8));
        g.drawLine(QPointF(12, 11), QPointF(15, 8));
        break;
    case 110: // a screen with a person
        g.setBrush(QColor(200, 220, 240));
        g.drawRect(QRectF(0.5, 1.5, 15, 10));
        g.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
        g.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
        person(g, QPointF(8, 2.5), Blue);
        break;
    case 111: // two persons
        person(g, QPointF(5, 2), Blue);
        person(g, QPointF(11, 4), Green);
        break;
    case 112: // an envelope
        g.setBrush(Paper);
        g.drawRect(QRectF(1.5, 3.5, 13, 9));
        g.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        g.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        break;
    case 113: // a card with lines
        g.setBrush(Paper);
        g.drawRect(QRectF(1.5, 2.5, 13, 11));
        for (double y : {5.5, 8.0, 10.5})
            g.drawLine(QPointF(4, y), QPointF(12, y));
        break;
    case 114: // a gear wheel
        g.setBrush(QColor(120, 120, 130));
        for (int i = 0; i < 8; ++i) {
            g.save();
            g.translate(8, 8);
            g.rotate(i * 45);
            g.drawRect(QRectF(-1.5, -7.5, 3, 4));
            g.restore();
        }
        g.drawEllipse(QRectF(3, 3, 10, 10));
        g.setBrush(Paper);
        g.drawEllipse(QRectF(6, 6, 4, 4));
        break;
    default:
        return QImage();
    }
    return image;
}

QIcon consoleIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Ink, 1.5));
    g.setBrush(QColor(205, 217, 221));
    g.drawRoundedRect(QRectF(1.5, 3.5, 29, 21), 3, 3);
    g.drawImage(QRectF(8, 6, 16, 16), consoleBitmap(114));
    g.drawLine(QPointF(16, 25), QPointF(16, 29));
    g.drawLine(QPointF(9, 29.5), QPointF(23, 29.5));
    return QIcon(p);
}

} // namespace wardell
