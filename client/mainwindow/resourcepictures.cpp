#include "client/mainwindow/resourcepictures.h"

#include "client/core/clienterrors.h"
#include "platform/core/comerror.h"

#include <QPainter>
#include <QPainterPath>

namespace mainwindow {

namespace {

const QColor Ink(0x30, 0x30, 0x38);
const QColor Paper(0xFF, 0xFF, 0xF4);
const QColor Envelope(0xF2, 0xE6, 0xB8);
const QColor Folder(0xE8, 0xC0, 0x50);
const QColor Blue(0x2A, 0x5C, 0xB0);
const QColor Green(0x2E, 0x8B, 0x3E);
const QColor Red(0xC0, 0x30, 0x28);

void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPath(path);
}

void envelope(QPainter &p, const QRectF &r, const QColor &fill = Envelope)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRect(r);
    p.drawLine(r.topLeft(), QPointF(r.center().x(), r.center().y() + 1));
    p.drawLine(r.topRight(), QPointF(r.center().x(), r.center().y() + 1));
}

void folder(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Folder);
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 2);
    path.lineTo(r.left() + 5, r.top() + 2);
    path.lineTo(r.left() + 6, r.top() + 3);
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

// An arrow from `from` to `to` with its head at `to`.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QLineF shaft(to, from);
    QLineF a = shaft;
    a.setLength(4);
    a.setAngle(shaft.angle() + 40);
    QLineF b = shaft;
    b.setLength(4);
    b.setAngle(shaft.angle() - 40);
    p.drawLine(a);
    p.drawLine(b);
}

void person(QPainter &p, QPointF at, const QColor &colour)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(at.x() - 2.5, at.y(), 5, 5));
    p.drawRoundedRect(QRectF(at.x() - 4.5, at.y() + 5.5, 9, 5), 2, 2);
}

void magnifier(QPainter &p, QPointF at)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(0xD8, 0xEC, 0xFF));
    p.drawEllipse(QRectF(at.x(), at.y(), 7, 7));
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(at.x() + 6.5, at.y() + 6.5), QPointF(at.x() + 10, at.y() + 10));
}

void bars(QPainter &p, bool horizontal)
{
    const int lengths[] = {6, 11, 8};
    p.setPen(QPen(Ink, 1));
    const QColor colours[] = {Blue, Green, Red};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        if (horizontal)
            p.drawRect(QRectF(2, 2.5 + 4 * i, lengths[i], 3));
        else
            p.drawRect(QRectF(2.5 + 4 * i, 14 - lengths[i], 3, lengths[i]));
    }
}

// Text lines across the picture, each from `left` to `right` of its own.
void textLines(QPainter &p, const QList<QPair<qreal, qreal>> &spans, qreal top = 3)
{
    p.setPen(QPen(Ink, 1));
    for (int i = 0; i < spans.size(); ++i)
        p.drawLine(QPointF(spans[i].first, top + 3 * i + 0.5),
                   QPointF(spans[i].second, top + 3 * i + 0.5));
}

// A letter in the picture's own font, for the format tools.
void letter(QPainter &p, const QString &text, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

// "ABC" over the lower half, as the spelling tools show it.
void abc(QPainter &p)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Blue);
    p.drawText(QRectF(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("ABC"));
}

void draw(QPainter &p, int id)
{
    const QRectF sheet(3.5, 1.5, 9, 13);
    switch (id) {
    case 101: // new
        page(p, sheet);
        p.setPen(QPen(QColor(0xE0, 0xA0, 0x00), 1.5));
        p.drawLine(QPointF(12, 1), QPointF(15, 4));
        p.drawLine(QPointF(15, 1), QPointF(12, 4));
        break;
    case 102: // open
        folder(p, QRectF(1.5, 3.5, 13, 10));
        arrow(p, QPointF(8, 12), QPointF(11, 5), Green);
        break;
    case 103: // save
        p.setPen(QPen(Ink, 1));
        p.setBrush(Blue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xC8, 0xC8, 0xD0));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        break;
    case 104: // print
        page(p, QRectF(4.5, 1.5, 7, 6));
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xB8, 0xB8, 0xC0));
        p.drawRoundedRect(QRectF(1.5, 7.5, 13, 5), 1, 1);
        page(p, QRectF(4.5, 11.5, 7, 3));
        break;
    case 105: // cut
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setPen(QPen(Red, 1.5));
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        break;
    case 106: // copy
        page(p, QRectF(1.5, 1.5, 8, 10));
        page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case 107: // paste
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xB0, 0x80, 0x40));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(0xC8, 0xC8, 0xD0));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        page(p, QRectF(6.5, 6.5, 8, 8));
        break;
    case 108: // delete
        p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 109: // find
        page(p, sheet);
        magnifier(p, QPointF(4, 4));
        break;
    case 110: // export
        page(p, QRectF(1.5, 1.5, 9, 13));
        arrow(p, QPointF(6, 8), QPointF(15, 8), Green);
        break;
    case 111: // import
        page(p, QRectF(5.5, 1.5, 9, 13));
        arrow(p, QPointF(1, 8), QPointF(10, 8), Blue);
        break;
    case 112: // close (10 by 9)
        p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 7.5));
        p.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 7.5));
        break;
    case 113: // mail message
    case 127: // new mail message
        envelope(p, QRectF(1.5, 3.5, 13, 9));
        if (id == 127) {
            p.setPen(QPen(QColor(0xE0, 0xA0, 0x00), 1.5));
            p.drawLine(QPointF(12, 0.5), QPointF(15, 3.5));
            p.drawLine(QPointF(15, 0.5), QPointF(12, 3.5));
        }
        break;
    case 114: // contact
        person(p, QPointF(8, 2), QColor(0x9C, 0xC8, 0xF0));
        break;
    case 115: // mark as read
        envelope(p, QRectF(1.5, 6.5, 13, 8), Paper);
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(1.5, 6.5), QPointF(8, 1.5));
        p.drawLine(QPointF(14.5, 6.5), QPointF(8, 1.5));
        break;
    case 116: // mark as unread
        envelope(p, QRectF(1.5, 3.5, 13, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QRectF(11, 0.5, 5, 5));
        break;
    case 117: // find in this folder
        folder(p, QRectF(1.5, 2.5, 12, 9));
        magnifier(p, QPointF(5, 5));
        break;
    case 119: // columns (18 by 17)
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 1.5, 15, 14));
        p.setBrush(QColor(0xC8, 0xD4, 0xE8));
        p.drawRect(QRectF(1.5, 1.5, 15, 3));
        p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 15.5));
        p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 15.5));
        break;
    case 120: // folder list
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(0xC8, 0xD4, 0xE8));
        p.drawRect(QRectF(1.5, 1.5, 5, 13));
        break;
    case 121: // messages
        envelope(p, QRectF(1.5, 1.5, 11, 7));
        envelope(p, QRectF(3.5, 7.5, 11, 7));
        break;
    case 122: // preview pane
        p.setPen(QPen(Ink, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(0xC8, 0xD4, 0xE8));
        p.drawRect(QRectF(1.5, 8.5, 13, 6));
        break;
    case 123: // threads
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(3.5, 4), QPointF(3.5, 13.5));
        p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
        p.drawLine(QPointF(3.5, 13.5), QPointF(7, 13.5));
        envelope(p, QRectF(1.5, 0.5, 8, 5));
        envelope(p, QRectF(7.5, 6.5, 7, 4));
        envelope(p, QRectF(7.5, 11.5, 7, 4));
        break;
    case 124: // reply
        envelope(p, QRectF(4.5, 6.5, 11, 8));
        arrow(p, QPointF(9, 4), QPointF(1, 4), Blue);
        break;
    case 125: // reply to all
        envelope(p, QRectF(4.5, 6.5, 11, 8));
        arrow(p, QPointF(10, 2), QPointF(3, 2), Blue);
        arrow(p, QPointF(10, 5), QPointF(1, 5), Blue);
        break;
    case 126: // forward
        envelope(p, QRectF(0.5, 6.5, 11, 8));
        arrow(p, QPointF(7, 4), QPointF(15, 4), Green);
        break;
    case 128: // address book
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0x70, 0x50, 0x30));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 3.5, 7, 9));
        person(p, QPointF(8, 4), QColor(0x9C, 0xC8, 0xF0));
        break;
    case 129: // customer database
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xB8, 0xC8, 0xE0));
        p.drawRect(QRectF(2.5, 4, 11, 9));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 5));
        p.drawArc(QRectF(2.5, 10.5, 11, 5), 180 * 16, 180 * 16);
        break;
    case 130: // about
        p.setPen(QPen(Ink, 1));
        p.setBrush(Blue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        p.drawPoint(QPointF(8, 4.5));
        break;
    case 131: // reports
        page(p, sheet);
        bars(p, false);
        break;
    case 132: // knowledge base
        p.setPen(QPen(Ink, 1));
        p.setBrush(Green);
        p.drawRect(QRectF(1.5, 2.5, 6, 11));
        p.setBrush(Blue);
        p.drawRect(QRectF(7.5, 2.5, 6, 11));
        p.setPen(QPen(Paper, 1));
        p.drawLine(QPointF(3, 5), QPointF(6, 5));
        p.drawLine(QPointF(9, 5), QPointF(12, 5));
        break;
    case 149: // comment
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xFF, 0xF0, 0x90));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 9), 2, 2);
        p.drawLine(QPointF(4, 10.5), QPointF(3, 14.5));
        p.drawLine(QPointF(3, 14.5), QPointF(8, 10.5));
        break;
    case 133: // letter in front of envelope
        envelope(p, QRectF(4.5, 5.5, 11, 8));
        page(p, QRectF(0.5, 1.5, 8, 10));
        textLines(p, {{2, 6}, {2, 7}, {2, 5}}, 4);
        break;
    case 135: // paper clip
        p.setPen(QPen(Ink, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 3);
        p.drawRoundedRect(QRectF(7, 4, 2.5, 8), 1.2, 1.2);
        break;
    case 136: // italic I
        letter(p, QStringLiteral("I"), true, true, false);
        break;
    case 137: // bold B
        letter(p, QStringLiteral("B"), true, false, false);
        break;
    case 138: // underlined U
        letter(p, QStringLiteral("U"), false, false, true);
        break;
    case 139: // lines, arrow pointing left
        textLines(p, {{1, 15}, {8, 15}, {8, 15}, {1, 15}});
        arrow(p, QPointF(6, 7.5), QPointF(1.5, 7.5), Blue);
        break;
    case 140: // lines, arrow pointing right
        textLines(p, {{1, 15}, {8, 15}, {8, 15}, {1, 15}});
        arrow(p, QPointF(1, 7.5), QPointF(5.5, 7.5), Blue);
        break;
    case 141: // lines aligned left
        textLines(p, {{1, 15}, {1, 10}, {1, 14}, {1, 9}});
        break;
    case 142: // lines centred
        textLines(p, {{1, 15}, {4, 12}, {2, 14}, {5, 11}});
        break;
    case 143: // lines aligned right
        textLines(p, {{1, 15}, {6, 15}, {2, 15}, {7, 15}});
        break;
    case 144: // numbered lines
    {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(6);
        p.setFont(font);
        p.setPen(Blue);
        for (int i = 0; i < 3; ++i)
            p.drawText(QRectF(0, 1 + 5 * i, 5, 5), Qt::AlignCenter, QString::number(i + 1));
        textLines(p, {{6, 15}, {6, 15}, {6, 15}}, 3);
        break;
    }
    case 145: // bulleted lines
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(1, 2 + 5 * i, 3, 3));
        textLines(p, {{6, 15}, {6, 15}, {6, 15}}, 3);
        break;
    case 146: // triangle, square and circle
        p.setPen(QPen(Ink, 1));
        p.setBrush(Red);
        p.drawPolygon(QPolygonF({QPointF(4.5, 1.5), QPointF(8, 7.5), QPointF(1, 7.5)}));
        p.setBrush(Blue);
        p.drawRect(QRectF(8.5, 1.5, 6, 6));
        p.setBrush(Green);
        p.drawEllipse(QRectF(4.5, 8.5, 7, 7));
        break;
    case 147: // ABC with tick
        abc(p);
        p.setPen(QPen(Green, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 11), QPointF(7, 14));
        p.drawLine(QPointF(7, 14), QPointF(13, 8.5));
        break;
    case 148: // four coloured squares
        p.setPen(QPen(Ink, 1));
        p.setBrush(Red);
        p.drawRect(QRectF(1.5, 1.5, 6, 6));
        p.setBrush(Green);
        p.drawRect(QRectF(8.5, 1.5, 6, 6));
        p.setBrush(Blue);
        p.drawRect(QRectF(1.5, 8.5, 6, 6));
        p.setBrush(QColor(0xF0, 0xC0, 0x20));
        p.drawRect(QRectF(8.5, 8.5, 6, 6));
        break;
    case 150: // ABC struck through
        abc(p);
        p.setPen(QPen(Red, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(1, 4), QPointF(15, 4));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
        p.drawLine(QPointF(3, 14.5), QPointF(10, 14.5));
        break;
    case 151: // graph type
        bars(p, false);
        break;
    case 152: // bar shape
        p.setPen(QPen(Ink, 1));
        p.setBrush(Green);
        p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(5, 3), QPointF(8, 14)}));
        p.setBrush(Blue);
        p.drawEllipse(QRectF(9, 4, 5, 10));
        break;
    case 153: // 3D
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0x90, 0xB8, 0xE8));
        p.drawRect(QRectF(2.5, 5.5, 8, 8));
        p.setBrush(QColor(0x60, 0x88, 0xC8));
        p.drawPolygon(QPolygonF(
            {QPointF(2.5, 5.5), QPointF(6.5, 1.5), QPointF(14.5, 1.5), QPointF(10.5, 5.5)}));
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawPolygon(QPolygonF(
            {QPointF(10.5, 5.5), QPointF(14.5, 1.5), QPointF(14.5, 9.5), QPointF(10.5, 13.5)}));
        break;
    case 154: // legend
        p.setPen(QPen(Ink, 1));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 0 ? Blue : i == 1 ? Green : Red);
            p.drawRect(QRectF(1.5, 2.5 + 4 * i, 3, 3));
            p.drawLine(QPointF(6.5, 4 + 4 * i), QPointF(14.5, 4 + 4 * i));
        }
        break;
    case 155: // alert
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(0xF0, 0xC0, 0x20));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
        p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    default:
        throw platform::ComError(pendrel::errors::ResourceNotFound,
                                 QStringLiteral("Quorvel Client"),
                                 QStringLiteral("Resource with identifier '%1' not found").arg(id));
    }
}

QSize sizeOf(int id)
{
    if (id == 112)
        return {10, 9};
    if (id == 119)
        return {18, 17};
    return {16, 16};
}

} // namespace

QImage LoadResPicture(int id)
{
    QImage image(sizeOf(id), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, id);
    return image;
}

} // namespace mainwindow
