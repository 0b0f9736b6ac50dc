#pragma once

#include "controls/commandbar/band.h"

#include <QList>
#include <QString>

namespace commandbar {
class CommandBar;
}

namespace viewwindows {

// One tool of a window's band: no caption makes a separator.
struct ToolRow
{
    const char *name;
    QString caption;
    QString hint;
};

commandbar::Band *addToolBand(commandbar::CommandBar *bar, const QString &name,
                              commandbar::BandKind kind, const QList<ToolRow> &tools);

// The bar's customisation pop-up ("SysCustomize") never opens.
void refuseCustomizing(commandbar::CommandBar *bar);

// Turns the named tools on or off.
void enableTools(commandbar::CommandBar *bar, const QStringList &names, bool enabled);

} // namespace viewwindows
