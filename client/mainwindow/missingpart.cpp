#include "client/mainwindow/missingpart.h"

namespace mainwindow {

platform::ComError missingPart(const QString &what)
{
    return platform::ComError(429, QStringLiteral("Quorvel Client"),
                              QStringLiteral("%1 is not part of this client yet").arg(what));
}

} // namespace mainwindow
