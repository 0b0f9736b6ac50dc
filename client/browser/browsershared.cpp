#include "client/browser/browsershared.h"

#include "client/browser/decisions/browserstrings.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "platform/core/comerror.h"

namespace browser {

QString text(int id)
{
    try {
        return mainwindow::LoadResString(id);
    } catch (const platform::ComError &) {
        return browserdecisions::browserString(id);
    }
}

commandbar::Tool *findTool(const commandbar::CommandBar &ab, const QString &name)
{
    for (commandbar::Tool *t : ab.tools())
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

commandbar::Band *findBand(const commandbar::CommandBar &ab, const QString &name)
{
    for (commandbar::Band *b : ab.bands())
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

commandbar::Tool *findBandTool(const commandbar::CommandBar &ab, const QString &band,
                               const QString &name)
{
    if (commandbar::Band *b = findBand(ab, band))
        for (commandbar::Tool *t : b->tools())
            if (t->name().compare(name, Qt::CaseInsensitive) == 0)
                return t;
    return nullptr;
}

} // namespace browser
