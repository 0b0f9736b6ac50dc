#pragma once

#include <QColor>

namespace platform::style {

// The suite writes colours as one number, red + 256 * green + 65536 * blue
// ("&HBBGGRR"), as the database and the settings keep them.
QColor fromBgr(quint32 bgr);
quint32 toBgr(const QColor &colour);

inline constexpr quint32 SuiteBgr = 0xCDD9DD; // command bars, menus, report panes, dialogs
inline constexpr quint32 PaneBgr = 0xDEE7EF;  // list and preview panes
inline constexpr quint32 TintBgr = 0xEFF7F7;  // even list rows, list headers, scroll grooves

QColor suiteColour();
QColor paneColour();
QColor tintColour();
// Text of disabled menu items and flat buttons: a grey that keeps a contrast
// of 3.9 to 1 with the suite colour, so it reads as disabled and can still be read.
QColor disabledTextColour();

} // namespace platform::style
