#include "views/windows/resultpictures.h"

#include "controls/commandbar/toolpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace viewwindows {

namespace {

void envelope(QPainter &p)
{
    p.setPen(QColor(40, 40, 90));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(1, 4, 13, 9);
    p.drawLine(1, 4, 7, 9);
    p.drawLine(14, 4, 8, 9);
}

// Points left; a forward arrow is its mirror image.
void arrow(QPainter &p, bool left)
{
    p.save();
    if (!left) {
        p.translate(15, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(1, 5);
    path.lineTo(6, 1);
    path.lineTo(6, 3);
    path.lineTo(12, 3);
    path.lineTo(12, 7);
    path.lineTo(6, 7);
    path.lineTo(6, 9);
    path.closeSubpath();
    p.setPen(QColor(0, 90, 0));
    p.setBrush(QColor(40, 160, 40));
    p.drawPath(path);
    p.restore();
}

} // namespace

QImage resultPicture(int id)
{
    return commandbar::toolPicture(
        [id](QPainter &p) {
            switch (id) {
            case 101:
                envelope(p);
                break;
            case 102:
            case 103:
                p.translate(0, 5);
                p.scale(1, 0.7);
                envelope(p);
                p.resetTransform();
                arrow(p, id == 102);
                break;
            case 104:
                commandbar::drawRedCross(p);
                break;
            default:
                break;
            }
        },
        true);
}

} // namespace viewwindows
