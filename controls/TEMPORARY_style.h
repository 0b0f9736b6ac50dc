#pragma once
// TEMPORARY: stands in for platform/style (twips.h, colours.h) until that lands on main;
// replaced by the real headers at the next rebase. Not to be used by anything else.

#include <QColor>

#include <cmath>

namespace platform::style {

inline constexpr int TwipsPerPixel = 15;
inline int toPixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}
inline int toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
inline QColor suiteColour()
{
    return QColor(0xDD, 0xD9, 0xCD);
}
inline QColor paneColour()
{
    return QColor(0xEF, 0xE7, 0xDE);
}

} // namespace platform::style
