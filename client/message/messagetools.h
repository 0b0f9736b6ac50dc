#pragma once

#include <QColor>
#include <QImage>
#include <functional>

namespace commandbar {
class CommandBar;
}

namespace message {

// The message window's command bars, built once when a window loads, in this
// order: BuildContextBands, BuildMessageBands (which calls `palette` after the
// Format menu's first separator), RefreshMessageBands. Each throws
// platform::ComError at its first failing step and keeps what it made before.

// What the window's design holds before any of these run: the two right-click
// bands with their tools (no captions), and the customise pop-up "SysCustomize".
void CreateDesignBands(commandbar::CommandBar &ab);
// The right-click bands of the address fields and the attachment list, with
// their captions.
void BuildContextBands(commandbar::CommandBar &ab);
// Every tool of the window, in its fixed order; repeated ids and names kept.
void BuildMessageBands(commandbar::CommandBar &ab, const std::function<void()> &palette);
// The menu bar, the menus and sub-menus, the two toolbars and the toolbar list.
void RefreshMessageBands(commandbar::CommandBar &ab);
// The Background sub-band and the swatches "1" to "39" (ids 2000 to 2038) of
// the client's colour table, entries 0 to 38.
void CreatePopupBand(commandbar::CommandBar &ab);

// A 12 by 12 swatch of `colour` in a dark shadow frame.
QImage PaintBackGround(const QColor &colour);

} // namespace message
