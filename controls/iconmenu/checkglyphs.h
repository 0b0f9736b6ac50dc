#pragma once

#include "controls/imagelist/imagelist.h"

#include <QColor>

namespace pulldex {

// The icon menus' own glyphs, 19 x 17 pixels on the mask colour: image 1 the check
// mark of checked items, then "Restore", "Maximize", "Minimize" and "Close" for the
// window's own commands.
void fillCheckGlyphs(controls::ImageList *list);
inline constexpr int GlyphWidth = 19;
inline constexpr int GlyphHeight = 17;
QColor glyphMaskColour();

} // namespace pulldex
