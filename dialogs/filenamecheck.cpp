#include "dialogs/filenamecheck.h"

namespace pickwell {

bool IsValidFileName(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\|<>?*:\"");
    if (name.size() >= 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

} // namespace pickwell
