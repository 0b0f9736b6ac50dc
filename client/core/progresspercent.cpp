#include "client/core/progresspercent.h"

namespace pendrel {

QString progressPercent(double done, double total)
{
    return QString::number(total > 0 ? done * 100.0 / total : 0.0, 'f', 2) + QLatin1Char('%');
}

} // namespace pendrel
