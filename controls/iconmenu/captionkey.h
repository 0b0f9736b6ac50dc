#pragma once

#include <QString>

namespace pulldex {

// The key under which a menu caption's record is kept: a number made from the
// lower-case text's character codes and positions, followed by "A" ("abc" and "ABC"
// give "354A", an empty text "0A"). Empty when the number leaves 32 bits.
QString captionKey(const QString &caption);

} // namespace pulldex
