#pragma once

#include "client/browser/decisions/commandenabling.h"

#include <QList>
#include <functional>

namespace commandbar {
class CommandBar;
}

namespace browser {

// Puts the enabling tables' decisions on the main window's bar, and keeps the
// message commands' flags as last set so that a later pass gives them again.
class CommandEnabler
{
public:
    // `bar` gives the main window's bar, which is built after the browser window.
    explicit CommandEnabler(std::function<commandbar::CommandBar &()> bar);

    // A state whose tool the bar lacks is passed over.
    void apply(const QList<browserdecisions::ToolState> &states) const;
    void setMessageActions(const browserdecisions::MessageFlags &flags);
    // The message commands as last set, then the view tools for `advanced`.
    void reapply(bool advanced) const;
    // Every tool of the graph toolbar.
    void enableReportBar(bool enabled) const;

private:
    std::function<commandbar::CommandBar &()> m_bar;
    browserdecisions::MessageFlags m_messageFlags;
};

} // namespace browser
