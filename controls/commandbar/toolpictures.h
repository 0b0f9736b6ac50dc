#pragma once

#include <QImage>
#include <functional>

class QPainter;

namespace commandbar {

// A tool's 16 x 16 picture: `draw` paints it on a transparent ground,
// antialiased unless `sharp` (lines on whole pixels stay one pixel wide).
QImage toolPicture(const std::function<void(QPainter &)> &draw, bool sharp = false);

// The shapes several windows' tools share.
// An open door: leaving the window.
void drawOpenDoor(QPainter &p);
// A red cross: deleting.
void drawRedCross(QPainter &p);
// A sheet with its corner turned down.
void drawPage(QPainter &p);
// A sheet with a green arrow into it: inserting into the text.
void drawInsertPage(QPainter &p);

} // namespace commandbar
