#pragma once

#include <QString>

namespace commandbar {
class CommandBar;
}

namespace mainwindow {

// Makes the menu bar, the menus, the three toolbars and the report band's
// drop-downs and fills each with tools of the tool table, taken by name; the
// report band's tools start disabled. A failing step throws and leaves the
// bands made before it.
void BuildBands(commandbar::CommandBar &ab);

// View > Toolbars: flips its check and shows or hides both main toolbars by it.
void ToggleBars(commandbar::CommandBar &ab, const QString &ToolName);

} // namespace mainwindow
