#include "user/logonrows.h"

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"
#include "platform/security/passwordhash.h"

namespace user {

QString LogonRows::add(platform::db::Database &db, const QString &loginName,
                       const QString &machineName, qint32 userId)
{
    const QString session = platform::security::randomToken();
    db.execute(QStringLiteral("INSERT INTO tuserlogcontrol (sUserLoginName, sMachineName, dDate, "
                              "nUserId, sSessionId) VALUES (?, ?, ?, ?, ?)"),
               {loginName, machineName, platform::dates::nowSeconds(), userId,
                platform::security::tokenHash(session)});
    return session;
}

bool LogonRows::existsFor(platform::db::Database &db, const QString &loginName)
{
    return db
        .queryFirst(QStringLiteral("SELECT sUserLoginName FROM tuserlogcontrol WHERE ") +
                        platform::db::sameText(QStringLiteral("sUserLoginName")),
                    {loginName.trimmed()})
        .has_value();
}

int LogonRows::remove(platform::db::Database &db, const QString &sessionId)
{
    return db.execute(QStringLiteral("DELETE FROM tuserlogcontrol WHERE sSessionId = ?"),
                      {platform::security::tokenHash(sessionId)});
}

} // namespace user
