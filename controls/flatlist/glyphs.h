#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>

namespace rowlane {

// The list's own images, 16 x 16 on a transparent ground: image 1 (unused), image 2
// "Up" and image 3 "Down", outlines of triangles pointing up and down. They serve as
// the column-header icons of a list given none.
QList<QPixmap> defaultHeaderImages();
QPixmap upImage();
QPixmap downImage();

// A header glyph: the image drawn at the top-left corner of a 315 x 285 twips canvas
// filled with the back colour.
QPixmap drawGlyph(const QPixmap &image, const QColor &backColour);

} // namespace rowlane
