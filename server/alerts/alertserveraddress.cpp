#include "server/alerts/alertserveraddress.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "server/alerts/alerterrors.h"

namespace klaxo {

namespace {
constexpr int kRow = 2;
}

AlertServerAddress AlertServerAddress::read(platform::db::Database &db)
{
    const auto row = db.queryFirst(
        QStringLiteral("SELECT Parameter1, Parameter2 FROM tSettings WHERE nRowID = ?"), {kRow});
    if (!row)
        throw platform::ComError(errors::ClientNotAvailable, errors::source(),
                                 QStringLiteral("No alert server is named in the settings"));
    const qint64 port = row->toInt64(QStringLiteral("Parameter2"));
    if (port < 0 || port > 65535)
        throw platform::ComError(errors::ClientNotAvailable, errors::source(),
                                 QStringLiteral("The alert server's port %1 in the settings is "
                                                "not a port")
                                     .arg(port));
    AlertServerAddress a;
    a.host = row->text(QStringLiteral("Parameter1")).trimmed();
    a.port = port == 0 ? DefaultPort : quint16(port);
    return a;
}

void AlertServerAddress::record(platform::db::Database &db, const QString &machine)
{
    platform::db::Transaction t(db);
    db.execute(QStringLiteral("INSERT INTO tSettings (nRowID, sRowDescription, Parameter1, "
                              "Parameter2, Parameter3) SELECT ?, ?, ?, 0, 0 WHERE NOT EXISTS "
                              "(SELECT 1 FROM tSettings WHERE nRowID = ?)"),
               {kRow, QStringLiteral("Klaxo"), machine, kRow});
    db.execute(
        QStringLiteral("UPDATE tSettings SET sRowDescription = ?, Parameter1 = ? WHERE nRowID = ?"),
        {QStringLiteral("Klaxo"), machine, kRow});
    t.commit();
}

} // namespace klaxo
