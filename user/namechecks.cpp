#include "user/namechecks.h"

#include "platform/db/database.h"
#include "platform/db/sametext.h"

namespace user {

bool chkSplChar(const QString &strTxt)
{
    const QString t = strTxt.trimmed();
    return t.contains(QLatin1Char('\'')) || t.contains(QLatin1Char(':'));
}

bool isReservedName(platform::db::Database &db, const QString &text)
{
    if (chkSplChar(text))
        return true;
    return db
        .queryFirst(QStringLiteral("SELECT sConstant FROM tConstants WHERE ") +
                        platform::db::sameText(QStringLiteral("sConstant")),
                    {text.trimmed()})
        .has_value();
}

bool isExistingUser(platform::db::Database &db, const QString &loginName)
{
    return db
        .queryFirst(QStringLiteral("SELECT nUserId FROM tUserDetails WHERE ") +
                        platform::db::sameText(QStringLiteral("sUserLoginName")),
                    {loginName.trimmed()})
        .has_value();
}

} // namespace user
