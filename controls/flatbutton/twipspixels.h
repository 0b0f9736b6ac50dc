#pragma once

#include "platform/style/twips.h"

#include <QtGlobal>

namespace pressel {

// The controls lay themselves out in fractions of twips; pixels come from the nearest
// whole twips.
inline int pixelsOf(float twips)
{
    return platform::style::toPixels(qRound(twips));
}

inline float twipsOf(int pixels)
{
    return float(platform::style::toTwips(pixels));
}

} // namespace pressel
