#pragma once

#include <QString>

namespace commandbar {
class CommandBar;
}

namespace wardell {

// The main window's command bars: the ten bands with their tools as the
// window's design has them, and what the console sets on them at run time.
namespace ConsoleBars {

// The bands and tools, without texts or pictures.
void build(commandbar::CommandBar &bar);
// Captions, pictures and tooltips from the console's string table and
// pictures; the connect tools read "&Connect".
void LoadToolTexts(commandbar::CommandBar &bar);
// The edit group: New, Remove, Refresh and Properties, menu and toolbar.
void EnableEditTools(commandbar::CommandBar &bar, bool flag);
// The connected group: the edit group and the eight tools that open windows.
void SetConnectedTools(commandbar::CommandBar &bar, bool flag);
// The connect tools as "&Disconnect" (connected) or "&Connect".
void showConnected(commandbar::CommandBar &bar, bool connected);

} // namespace ConsoleBars
} // namespace wardell
