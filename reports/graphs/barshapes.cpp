#include "reports/graphs/barshapes.h"

#include "reports/graphs/graphclass.h"

#include <QPolygonF>
#include <algorithm>

namespace plotwise {

QPainterPath barShapePath(int shape, qreal width, qreal length)
{
    QPainterPath path;
    const qreal mid = width / 2;
    switch (shape) {
    case kqxPyramid:
        path.addPolygon(QPolygonF{{0, 0}, {width, 0}, {mid, length}});
        break;
    case kqxInvertedPyramid:
        path.addPolygon(QPolygonF{{0, length}, {width, length}, {mid, 0}});
        break;
    case kqxCylinderShape: {
        // The body with a rounded cap at each end, seen slightly from above.
        const qreal cap = std::min(width / 4, length / 2);
        path.moveTo(0, cap);
        path.lineTo(0, length - cap);
        path.arcTo(QRectF(0, length - 2 * cap, width, 2 * cap), 180, 180);
        path.lineTo(width, cap);
        path.arcTo(QRectF(0, 0, width, 2 * cap), 0, 180);
        path.closeSubpath();
        break;
    }
    case kqxElipse:
        path.addEllipse(QRectF(0, 0, width, length));
        break;
    case kqxArrow: {
        const qreal head = std::min(width, length / 2);
        const qreal shaft = width / 4;
        path.addPolygon(QPolygonF{{shaft, 0},
                                  {width - shaft, 0},
                                  {width - shaft, length - head},
                                  {width, length - head},
                                  {mid, length},
                                  {0, length - head},
                                  {shaft, length - head}});
        path.closeSubpath();
        break;
    }
    default:
        path.addRect(QRectF(0, 0, width, length));
        break;
    }
    return path;
}

} // namespace plotwise
