#pragma once

#include <QString>

namespace wardell {

// One row of a colour list: a filter type or a state of the age ladder.
struct ColorCollection
{
    QString FeatureName;
    qint32 Color = 0;   // red in the lowest byte
    qint32 Agefrom = 0; // minutes; age ladder rows only
};

} // namespace wardell
