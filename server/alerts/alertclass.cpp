#include "server/alerts/alertclass.h"

namespace klaxo {

QString progId()
{
    return QStringLiteral("Klaxo.CMyClass");
}

QString classId()
{
    return QStringLiteral("{3F6C2B1E-8A47-4D2E-9B1C-5E7A0D4F9C21}");
}

} // namespace klaxo
