#pragma once

#include "server/alerts/alertclass.h"

#include <QString>

namespace platform::db {
class Database;
}

namespace klaxo {

// Where clients reach the alert server: `tSettings` row 2, which the mail
// server writes with its own machine name (`Parameter1`); `Parameter2` holds
// the port, 0 for the default.
struct AlertServerAddress
{
    QString host;
    quint16 port = DefaultPort;

    // Throws ComError when there is no row 2 or its port is not a port.
    static AlertServerAddress read(platform::db::Database &db);
    // Row 2 names `machine` (added when missing); a port already set stays.
    static void record(platform::db::Database &db, const QString &machine);
};

} // namespace klaxo
