#include "controls/flatlist/glyphs.h"

#include "platform/style/twips.h"

#include <QPainter>
#include <QPolygon>

namespace rowlane {

namespace {

QPixmap triangle(bool up)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QPolygon shape = up ? QPolygon({QPoint(3, 11), QPoint(8, 4), QPoint(13, 11)})
                              : QPolygon({QPoint(3, 4), QPoint(8, 11), QPoint(13, 4)});
    p.setPen(QColor(128, 128, 128));
    p.drawPolygon(shape);
    return image;
}

} // namespace

QPixmap upImage()
{
    static const QPixmap image = triangle(true);
    return image;
}

QPixmap downImage()
{
    static const QPixmap image = triangle(false);
    return image;
}

QList<QPixmap> defaultHeaderImages()
{
    QPixmap first(16, 16);
    first.fill(Qt::transparent);
    return {first, upImage(), downImage()};
}

QPixmap drawGlyph(const QPixmap &image, const QColor &backColour)
{
    using platform::style::toPixels;
    QPixmap canvas(toPixels(315), toPixels(285));
    canvas.fill(backColour.isValid() ? backColour : QColor(Qt::white));
    QPainter p(&canvas);
    p.drawPixmap(0, 0, image);
    return canvas;
}

} // namespace rowlane
