#pragma once

class QColor;
class QStyle;
class QWidget;

namespace platform::style {

// The one flat style of the process; created on first use.
QStyle *flatStyle();

// Gives the whole program the suite's look: the flat style and the suite
// colour as the window colour. A program with windows calls it once at start,
// after creating its QApplication.
void installSuiteLook();

// Fills a widget's background with one colour (the suite colour for dialog
// windows and bars, the pane colour for lists and previews).
void setBackground(QWidget *widget, const QColor &colour);

} // namespace platform::style
