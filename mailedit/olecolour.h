#pragma once

#include <QColor>
#include <QVariant>

namespace scrivo {

// A colour as hosts pass it: a number red + 256 * green + 65536 * blue, or hexadecimal
// 80000000 plus n for system colour n, taken from the application's palette. Invalid
// when the value is no such number.
QColor oleColour(const QVariant &value);

} // namespace scrivo
