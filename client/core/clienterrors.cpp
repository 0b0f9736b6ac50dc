#include "client/core/clienterrors.h"

namespace pendrel::errors {

QString source()
{
    return QStringLiteral("Pendrel");
}

platform::ComError make(long number, const QString &description)
{
    return platform::ComError(number, source(), description);
}

} // namespace pendrel::errors
