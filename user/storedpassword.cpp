#include "user/storedpassword.h"

#include "platform/db/database.h"
#include "platform/security/passwordhash.h"
#include "platform/security/passwordscramble.h"
#include "user/userfailure.h"

namespace user {

bool checkStoredPassword(platform::db::Database &db, const platform::db::Row &user,
                         const QString &typed)
{
    const QString stored = user.text(QStringLiteral("sUserPassword"));
    if (!platform::security::looksScrambled(stored))
        return platform::security::verifyPassword(stored, typed);

    // The scramble is bound to the name as it was stored, whatever case was typed.
    const QString login = user.text(QStringLiteral("sUserLoginName"));
    if (typed.isEmpty() || platform::security::UnscramblePassword(login, stored) != typed)
        return false;
    // Only while the row still holds what was checked: a password changed
    // meanwhile is not overwritten, and the old one does not log on.
    const int replaced = db.execute(
        QStringLiteral("UPDATE tUserDetails SET sUserPassword = ? "
                       "WHERE nUserId = ? AND sUserPassword = ?"),
        {platform::security::hashPassword(typed), user.toInt(QStringLiteral("nUserId")), stored});
    if (replaced != 1)
        return false;
    qCInfo(lcUser).noquote() << "The scrambled password of" << login
                             << "was replaced by its hash at log-on";
    return true;
}

} // namespace user
