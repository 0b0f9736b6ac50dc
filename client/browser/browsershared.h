#pragma once

#include <QString>
#include <Qt>

namespace commandbar {
class Band;
class CommandBar;
class Tool;
} // namespace commandbar

namespace browser {

// What the browser window's source files share.

// The role under which a folder-tree or reply-tree node keeps its key.
inline constexpr int KeyRole = Qt::UserRole + 1;

// Shift without Ctrl or Alt: the key that deletes for good.
inline bool shiftAlone(Qt::KeyboardModifiers m)
{
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

// A text of the client's string table, or of the browser window's own entries.
QString text(int id);

// The main window's bar is built after the browser window; until then its
// tools are absent and these give null. Names are compared without case.
commandbar::Tool *findTool(const commandbar::CommandBar &ab, const QString &name);
commandbar::Band *findBand(const commandbar::CommandBar &ab, const QString &name);
commandbar::Tool *findBandTool(const commandbar::CommandBar &ab, const QString &band,
                               const QString &name);

} // namespace browser
