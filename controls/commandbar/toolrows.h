#pragma once

#include "controls/commandbar/band.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace commandbar {

class CommandBar;

// One tool of a window's band: no caption makes a separator.
struct ToolRow
{
    ToolRow(const char *name, QString caption = {}, QString hint = {}, QString shortcut = {})
        : name(name), caption(std::move(caption)), hint(std::move(hint)),
          shortcut(std::move(shortcut))
    {
    }
    const char *name;
    QString caption;
    QString hint;
    QString shortcut;
};

// A band of these tools, in this order, each a new tool of the bar shown by
// its caption.
Band *addToolBand(CommandBar *bar, const QString &name, BandKind kind, const QList<ToolRow> &tools);

// A band of new tools known by their names only, in this order; the window
// gives them their captions and pictures.
Band *addNamedTools(CommandBar *bar, const QString &name, BandKind kind,
                    const QList<const char *> &names);

// The bar's customisation pop-up ("SysCustomize") never opens.
void refuseCustomizing(CommandBar *bar);

// Turns the named tools on or off.
void enableTools(CommandBar *bar, const QStringList &names, bool enabled);

} // namespace commandbar
