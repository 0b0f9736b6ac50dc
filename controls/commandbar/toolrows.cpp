#include "controls/commandbar/toolrows.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"

namespace commandbar {

Band *addToolBand(CommandBar *bar, const QString &name, BandKind kind, const QList<ToolRow> &tools)
{
    Band *band = bar->addBand(name, kind);
    long id = long(bar->tools().size());
    for (const ToolRow &spec : tools) {
        Tool *tool = bar->addTool(++id, QLatin1String(spec.name));
        if (spec.caption.isEmpty()) {
            tool->setKind(ToolKind::Separator);
        } else {
            tool->setCaption(spec.caption);
            tool->setTipText(spec.hint);
            tool->setDisplayStyle(DisplayStyle::CaptionOnly);
            if (!spec.shortcut.isEmpty())
                tool->setShortcuts({spec.shortcut});
        }
        band->insertTool(band->count(), tool);
    }
    return band;
}

Band *addNamedTools(CommandBar *bar, const QString &name, BandKind kind,
                    const QList<const char *> &names)
{
    Band *band = bar->addBand(name, kind);
    long id = long(bar->tools().size());
    for (const char *tool : names)
        band->insertTool(band->count(), bar->addTool(++id, QLatin1String(tool)));
    return band;
}

void refuseCustomizing(CommandBar *bar)
{
    QObject::connect(bar, &CommandBar::beforeBandOpen, bar, [](Band *band, bool *cancel) {
        if (band->name().compare(QLatin1String("SysCustomize"), Qt::CaseInsensitive) == 0)
            *cancel = true;
    });
}

void enableTools(CommandBar *bar, const QStringList &names, bool enabled)
{
    for (const QString &name : names)
        bar->tool(name)->setEnabled(enabled);
}

} // namespace commandbar
