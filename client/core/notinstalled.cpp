#include "client/core/notinstalled.h"

#include "client/core/clienterrors.h"

namespace pendrel {

platform::ComError missingPart(const QString &what)
{
    return platform::ComError(pendrel::errors::CannotCreateObject, QStringLiteral("Quorvel Client"),
                              QStringLiteral("%1 is not part of this client yet").arg(what));
}

} // namespace pendrel
