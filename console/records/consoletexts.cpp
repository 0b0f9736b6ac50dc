#include "console/records/consoletexts.h"

#include <QHash>

namespace wardell {

QString LoadResString(int id)
{
    // Texts as the console has always shown them, typing slips included.
    static const QHash<int, QString> table{
        {3, QStringLiteral("&Help")},
        {5, QStringLiteral("Could not perform desired activity")},
        {10, QStringLiteral("contains invalid value")},
        {11, QStringLiteral("Couldn't refresh")},
        {101, QStringLiteral("&File")},
        {102, QStringLiteral("&Connect")},
        {103, QStringLiteral("&New")},
        {104, QStringLiteral("&Remove")},
        {106, QStringLiteral("E&xit")},
        {107, QStringLiteral("&Action")},
        {108, QStringLiteral("A&ccount")},
        {109, QStringLiteral("&User Manager")},
        {110, QStringLiteral("User &Monitor")},
        {111, QStringLiteral("&View")},
        {112, QStringLiteral("&Properties")},
        {113, QStringLiteral("&Refresh")},
        {114, QStringLiteral("&Windows")},
        {115, QStringLiteral("Tile &Horizontzal")},
        {116, QStringLiteral("Tile &Vertical")},
        {117, QStringLiteral("&Cascade")},
        {118, QStringLiteral("&Arrange Icons")},
        {120, QStringLiteral("&Admin Console Help")},
        {121, QStringLiteral("About &Quorvel")},
        {122, QStringLiteral("&Disconnect")},
        {123, QStringLiteral("C&onsole ")},
        {124, QStringLiteral("Toolbars")},
        {125, QStringLiteral("Main")},
        {126, QStringLiteral("Action")},
        {258, QStringLiteral("Server Type")},
        {452, QStringLiteral("Invalid template ")},
        {453, QStringLiteral("Polling interval not valid")},
        {503, QStringLiteral("Insufficient privilege")},
        {504, QStringLiteral("Quorvel Says")},
        {506, QStringLiteral("Are you sure ?")},
    };
    return table.value(id);
}

} // namespace wardell
