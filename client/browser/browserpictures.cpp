#include "client/browser/browserpictures.h"

#include "controls/imagelist/imagelist.h"
#include "platform/core/comerror.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace browser {

namespace {

const QColor Ink(0x30, 0x30, 0x30);
const QColor White(Qt::white);
const QColor Paper(0xFF, 0xFF, 0xF4);
const QColor Blue(0x2F, 0x6F, 0xC0);
const QColor Yellow(0xF2, 0xC8, 0x3A);
const QColor Red(0xC8, 0x30, 0x30);
const QColor Green(0x3A, 0x9A, 0x4A);

void envelope(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRect(QRectF(1.5, 4.5, 13, 8));
    p.drawPolyline(QPolygonF({QPointF(1.5, 4.5), QPointF(8, 9.5), QPointF(14.5, 4.5)}));
}

void tray(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(1.5, 9.5), QPointF(4.5, 9.5), QPointF(6, 11.5),
                             QPointF(10, 11.5), QPointF(11.5, 9.5), QPointF(14.5, 9.5),
                             QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
}

void arrow(QPainter &p, bool up, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (up)
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(13, 7), QPointF(3, 7)}));
    else
        p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(13, 2), QPointF(8, 8)}));
}

void person(QPainter &p, QPointF at, const QColor &colour)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(at.x() + 2, at.y(), 5, 5));
    p.drawChord(QRectF(at.x(), at.y() + 5.5, 9, 9), 0, 180 * 16);
}

void folder(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
}

void cross(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void maximize(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    p.drawLine(QPointF(3.5, 4.5), QPointF(12.5, 4.5));
    p.drawLine(QPointF(3.5, 5.5), QPointF(12.5, 5.5));
}

void clip(QPainter &p, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(10, 4);
    path.lineTo(10, 11);
    path.arcTo(QRectF(5, 8.5, 5, 5), 0, -180);
    path.lineTo(5, 3);
    path.arcTo(QRectF(5, 1, 3.5, 3.5), 180, -180);
    path.lineTo(8.5, 10);
    p.setPen(QPen(colour, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void draw(QPainter &p, const QString &key)
{
    if (key == QLatin1String("Maximizew"))
        maximize(p, White);
    else if (key == QLatin1String("Closew"))
        cross(p, White);
    else if (key == QLatin1String("Maximize"))
        maximize(p, Ink);
    else if (key == QLatin1String("Close"))
        cross(p, Ink);
    else if (key == QLatin1String("Attachment2w"))
        clip(p, White);
    else if (key == QLatin1String("Attachment2") || key == QLatin1String("Attachment"))
        clip(p, Ink);
    else if (key == QLatin1String("Contavo")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        person(p, QPointF(3.5, 3), Blue);
    } else if (key == QLatin1String("Closed")) {
        folder(p, Yellow);
        p.setPen(QPen(Green, 2));
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(7, 11), QPointF(11, 7)}));
    } else if (key == QLatin1String("Deleted")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xB0, 0xB8, 0xC0));
        p.drawRect(QRectF(4.5, 4.5, 7, 10));
        p.drawRect(QRectF(3.5, 2.5, 9, 2));
    } else if (key == QLatin1String("Down"))
        arrow(p, false, Ink);
    else if (key == QLatin1String("Up"))
        arrow(p, true, Ink);
    else if (key == QLatin1String("Flag")) {
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(4.5, 2), QPointF(4.5, 15));
        p.setBrush(Red);
        p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(13, 5), QPointF(4.5, 8.5)}));
    } else if (key == QLatin1String("FollowUp")) {
        folder(p, Yellow);
        p.setPen(QPen(Red, 1.5));
        p.drawLine(QPointF(8, 6.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12));
    } else if (key == QLatin1String("Inbox")) {
        tray(p, QColor(0xD8, 0xEC, 0xFF));
        arrow(p, false, Blue);
    } else if (key == QLatin1String("MailMessage"))
        envelope(p, Paper);
    else if (key == QLatin1String("Outbox")) {
        tray(p, QColor(0xD8, 0xEC, 0xFF));
        arrow(p, true, Green);
    } else if (key == QLatin1String("Priority")) {
        p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 2.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 13.5));
    } else if (key == QLatin1String("Private")) {
        folder(p, Yellow);
        p.setPen(QPen(Ink, 1));
        p.setBrush(Ink);
        p.drawRect(QRectF(6.5, 8.5, 4, 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 6, 3, 4), 0, 180 * 16);
    } else if (key == QLatin1String("Public")) {
        folder(p, Yellow);
        person(p, QPointF(4.5, 6), Green);
    } else if (key == QLatin1String("Reply")) {
        envelope(p, Paper);
        p.setPen(QPen(Blue, 1.5));
        p.drawPolyline(QPolygonF({QPointF(6, 1), QPointF(3, 3), QPointF(6, 5)}));
    } else if (key == QLatin1String("Reports")) {
        p.setPen(QPen(Ink, 1));
        const QColor colours[] = {Blue, Green, Red};
        const int heights[] = {6, 11, 8};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(QRectF(2.5 + 4 * i, 14.5 - heights[i], 3, heights[i]));
        }
    } else if (key == QLatin1String("Sent")) {
        envelope(p, Paper);
        arrow(p, true, Green);
    } else if (key == QLatin1String("System")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xD8, 0xEC, 0xFF));
        p.drawRect(QRectF(1.5, 2.5, 13, 9));
        p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
        p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
    } else if (key == QLatin1String("TrueFont")) {
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Ink);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("T"));
    } else if (key == QLatin1String("UnAssigned")) {
        envelope(p, QColor(0xFF, 0xF0, 0xC0));
    } else if (key == QLatin1String("Users")) {
        person(p, QPointF(6, 2), Green);
        person(p, QPointF(1, 3), Blue);
    } else if (key == QLatin1String("Views")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.drawLine(QPointF(3, 6.5), QPointF(13, 6.5));
        p.drawLine(QPointF(3, 9.5), QPointF(13, 9.5));
    }
}

} // namespace

const QStringList &pictureKeys()
{
    static const QStringList keys = {
        "Maximizew",   "Closew", "Maximize", "Close",      "Attachment2w", "Attachment2", "Contavo",
        "Attachment",  "Closed", "Deleted",  "Down",       "Flag",         "FollowUp",    "Inbox",
        "MailMessage", "Outbox", "Priority", "Private",    "Public",       "Reply",       "Reports",
        "Sent",        "System", "TrueFont", "UnAssigned", "Up",           "Users",       "Views"};
    return keys;
}

void fillPictures(controls::ImageList &list)
{
    for (const QString &key : pictureKeys()) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, key);
        p.end();
        list.Add(picture, key);
    }
}

QPixmap listPicture(const controls::ImageList &list, const QString &key)
{
    std::optional<QPixmap> picture = list.ListImages(key);
    if (!picture)
        throw platform::ComError(
            35601, QStringLiteral("Browser"),
            QStringLiteral("The picture \"%1\" is not in the window's image list.").arg(key));
    return *picture;
}

} // namespace browser
