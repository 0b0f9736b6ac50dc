#pragma once

class QWidget;

namespace commandbar {
class CommandBar;
}

namespace mainwindow {

// Makes the main window's 124 tools, in their fixed order, with their ids,
// names, captions, tooltips, pictures, shortcuts and start states. The hosted
// tool "tbrpiclabel" shows `picTitle` and is `widthTwips` wide. A failing step
// throws and leaves the tools made before it.
void CreateTools(commandbar::CommandBar &ab, QWidget *picTitle, int widthTwips);

} // namespace mainwindow
