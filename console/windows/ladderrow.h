#pragma once

#include <QList>
#include <QString>

namespace wardell {

// One row of a colour ladder as the settings window shows it: a thread state
// (with the age in minutes from which a thread is in it) or a filter type.
struct LadderRow
{
    QString name;
    quint32 colour = 0; // red + 256 * green + 65536 * blue
    qint32 ageFrom = 0; // age ladder only
};

using LadderRows = QList<LadderRow>;

} // namespace wardell
