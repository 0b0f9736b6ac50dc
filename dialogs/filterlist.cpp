#include "dialogs/filterlist.h"

namespace pickwell {

QStringList parseFilterList(const QString &list)
{
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

} // namespace pickwell
