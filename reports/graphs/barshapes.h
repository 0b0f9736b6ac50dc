#pragma once

#include <QPainterPath>

namespace plotwise {

// The outline of a bar of that shape (the Shapes values, 1 rectangle to 6
// arrow) in the bar's own frame: x across the bar from 0 to `width`, y along it
// from its base at 0 to its end at `length`.
QPainterPath barShapePath(int shape, qreal width, qreal length);

} // namespace plotwise
