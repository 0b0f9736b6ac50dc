#include "platform/style/twips.h"

#include <cmath>

namespace platform::style {

int toPixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

QPoint toPixels(const QPoint &twips)
{
    return {toPixels(twips.x()), toPixels(twips.y())};
}

QSize toPixels(const QSize &twips)
{
    return {toPixels(twips.width()), toPixels(twips.height())};
}

QRect toPixels(const QRect &twips)
{
    return {toPixels(twips.topLeft()), toPixels(twips.size())};
}

int toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QSize toTwips(const QSize &pixels)
{
    return {toTwips(pixels.width()), toTwips(pixels.height())};
}

QRect toTwips(const QRect &pixels)
{
    return {QPoint(toTwips(pixels.x()), toTwips(pixels.y())), toTwips(pixels.size())};
}

QPointF toTwips(const QPointF &pixels)
{
    return pixels * TwipsPerPixel;
}

QSizeF toTwips(const QSizeF &pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace platform::style
