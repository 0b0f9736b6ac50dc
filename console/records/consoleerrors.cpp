#include "console/records/consoleerrors.h"

namespace wardell::errors {

QString noSweat()
{
    return QStringLiteral(" No sweat ");
}

} // namespace wardell::errors
