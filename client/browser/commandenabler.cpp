// The command-enabling tables put on the main window's tools.
#include "client/browser/commandenabler.h"

#include "client/browser/browsershared.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"

#include <utility>

namespace browser {

CommandEnabler::CommandEnabler(std::function<commandbar::CommandBar &()> bar)
    : m_bar(std::move(bar))
{
}

void CommandEnabler::apply(const QList<browserdecisions::ToolState> &states) const
{
    commandbar::CommandBar &ab = m_bar();
    for (const browserdecisions::ToolState &s : states) {
        commandbar::Tool *t = nullptr;
        t = s.band.isEmpty() ? findTool(ab, s.tool) : findBandTool(ab, s.band, s.tool);
        if (!t)
            continue;
        switch (s.property) {
        case browserdecisions::ToolState::Property::Enabled:
            t->setEnabled(s.value);
            break;
        case browserdecisions::ToolState::Property::Visible:
            t->setVisible(s.value);
            break;
        case browserdecisions::ToolState::Property::Checked:
            t->setChecked(s.value);
            break;
        }
    }
}

void CommandEnabler::setMessageActions(const browserdecisions::MessageFlags &flags)
{
    m_messageFlags = flags;
    apply(browserdecisions::messageActionStates(flags));
}

void CommandEnabler::reapply(bool advanced) const
{
    apply(browserdecisions::messageActionStates(m_messageFlags));
    apply(browserdecisions::advancedMenuStates(advanced));
}

void CommandEnabler::enableReportBar(bool enabled) const
{
    if (commandbar::Band *band = findBand(m_bar(), QStringLiteral("tbrReportBar")))
        for (commandbar::Tool *t : band->tools())
            t->setEnabled(enabled);
}

} // namespace browser
