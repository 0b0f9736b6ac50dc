#include "views/windows/toolband.h"

#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"

namespace viewwindows {

commandbar::Band *addToolBand(commandbar::CommandBar *bar, const QString &name,
                              commandbar::BandKind kind, const QList<ToolRow> &tools)
{
    commandbar::Band *band = bar->addBand(name, kind);
    long id = long(bar->tools().size());
    for (const ToolRow &spec : tools) {
        commandbar::Tool *tool = bar->addTool(++id, QLatin1String(spec.name));
        if (spec.caption.isEmpty()) {
            tool->setKind(commandbar::ToolKind::Separator);
        } else {
            tool->setCaption(spec.caption);
            tool->setTipText(spec.hint);
            tool->setDisplayStyle(commandbar::DisplayStyle::CaptionOnly);
        }
        band->insertTool(band->count(), tool);
    }
    return band;
}

void refuseCustomizing(commandbar::CommandBar *bar)
{
    QObject::connect(
        bar, &commandbar::CommandBar::beforeBandOpen, bar,
        [](commandbar::Band *band, bool *cancel) {
            if (band->name().compare(QLatin1String("SysCustomize"), Qt::CaseInsensitive) == 0)
                *cancel = true;
        });
}

void enableTools(commandbar::CommandBar *bar, const QStringList &names, bool enabled)
{
    for (const QString &name : names)
        bar->tool(name)->setEnabled(enabled);
}

} // namespace viewwindows
