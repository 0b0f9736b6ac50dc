#include "controls/flatlist/listerrors.h"

namespace rowlane {

namespace {
const QString Source = QStringLiteral("Rowlane");
}

platform::ComError indexOutOfBounds()
{
    return platform::ComError(35600, Source, QStringLiteral("Index out of bounds"));
}

platform::ComError elementNotFound()
{
    return platform::ComError(35601, Source, QStringLiteral("Element not found"));
}

platform::ComError keyNotUnique()
{
    return platform::ComError(35602, Source, QStringLiteral("Key is not unique in collection"));
}

} // namespace rowlane
