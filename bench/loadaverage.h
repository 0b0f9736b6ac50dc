#pragma once

#include <QFile>
#include <QString>

namespace bench {

// The machine's load averages over 1, 5 and 15 minutes, printed beside the
// figures: on a shared machine they depend on what else runs.
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

} // namespace bench
