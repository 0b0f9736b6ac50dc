#pragma once

#include <QString>

namespace mainwindow {

// The client's string table: captions, tooltips and texts of the main window
// and its bars, by number. Throws platform::ComError 326 for a number it does
// not hold, as a missing resource does.
QString LoadResString(int id);

} // namespace mainwindow
