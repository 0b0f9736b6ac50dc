#pragma once

#include <QStyle>

namespace commandbar {
class CommandBar;
}

namespace lofrano {

// One command of a launcher window: its File-menu item and its toolbar button.
struct LauncherCommand
{
    const char *menu;
    const char *menuText;
    const char *button;
    const char *buttonText; // the button's caption and tool tip
    QStyle::StandardPixmap picture;
};

// The bands both launcher windows carry: the menu bar "menu" with File, the
// File drop-down `popup` and the toolbar `toolbar`, one item and one button
// for each command. Right-clicking the menu bar or the toolbar offers the two
// bars by their captions ("Menu bar", "Tool bar"), ticked while shown.
void buildLauncherBands(commandbar::CommandBar *ab, const char *popup, const char *toolbar,
                        const LauncherCommand (&commands)[3]);

} // namespace lofrano
