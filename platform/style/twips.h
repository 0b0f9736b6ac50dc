#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

namespace platform::style {

// The suite's window designs are in twips (1/1440 inch); we draw them at
// 96 dots per inch, 15 twips to the pixel, on every screen, so that the
// designed sizes come out the same everywhere.
inline constexpr int TwipsPerPixel = 15;

int toPixels(int twips);
QPoint toPixels(const QPoint &twips);
QSize toPixels(const QSize &twips);
QRect toPixels(const QRect &twips);

int toTwips(int pixels);
QSize toTwips(const QSize &pixels);
QRect toTwips(const QRect &pixels);
// Pointer positions and device-independent sizes, kept in fractions of twips.
QPointF toTwips(const QPointF &pixels);
QSizeF toTwips(const QSizeF &pixels);

} // namespace platform::style
