#include "vaultkit/loggedon.h"

#include "platform/db/database.h"
#include "vaultkit/vaultkittexts.h"

namespace vaultkit {

QStringList loggedOnUsers(platform::db::Database &db)
{
    QStringList who;
    const auto rows = db.query(QStringLiteral("SELECT sUserLoginName, sMachineName FROM "
                                              "tuserlogcontrol ORDER BY sUserLoginName"));
    for (const auto &row : rows)
        who << QStringLiteral("%1 on %2")
                   .arg(row.text(QStringLiteral("sUserLoginName")),
                        row.text(QStringLiteral("sMachineName")));
    return who;
}

platform::ComError inUseError(const QString &text, const QString &why)
{
    return platform::ComError(VaultkitTexts::FileInUseNumber, VaultkitTexts::Source,
                              text + QStringLiteral("\r\n\r\n") + why);
}

void refuseWhileLoggedOn(platform::db::Database &db, const QString &text)
{
    const QStringList who = loggedOnUsers(db);
    if (!who.isEmpty())
        throw inUseError(text, VaultkitTexts::LoggedOnLead + who.join(QStringLiteral(", ")));
}

} // namespace vaultkit
