#pragma once

namespace commandbar {
class CommandBar;
}

namespace mainwindow {

// The bands the main window's design holds before any code runs: the status
// band with its panels, the six right-click bands and the rapid-reply band,
// their tools with ids, kinds and order but without captions.
void CreateDesignBands(commandbar::CommandBar &ab);

// Gives the design bands' tools their captions, pictures and the alert
// panel's tooltip, and hides the thread list's "Assign". A failing step
// throws and leaves the settings made before it.
void BuildPopupMenus(commandbar::CommandBar &ab);

} // namespace mainwindow
