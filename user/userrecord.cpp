#include "user/userrecord.h"

#include "platform/db/row.h"

namespace user {

QString UserRecord::privilegeString() const
{
    QString s;
    for (bool granted : {AllowRead, AllowReply, AllowAssign, AllowDelete, AllowClose})
        s += granted ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void UserRecord::setPrivileges(const QString &sPrivileges)
{
    const QString p = sPrivileges.trimmed();
    bool *targets[] = {&AllowRead, &AllowReply, &AllowAssign, &AllowDelete, &AllowClose};
    for (int i = 0; i < 5; ++i)
        *targets[i] = i < p.size() && p.at(i) == QLatin1Char('1');
}

void UserRecord::loadFromRow(const platform::db::Row &row)
{
    LoginName = row.text(QStringLiteral("sUserLoginName"));
    userid = row.toInt(QStringLiteral("nUserId"));
    FirstName = row.text(QStringLiteral("sUserFirstName"));
    LastName = row.text(QStringLiteral("sUserLastName"));
    AccountDisabled = row.toInt(QStringLiteral("sUserStatus")) != 0;
    AdminStatus = row.flag(QStringLiteral("bAdminStatus"));
    setPrivileges(row.text(QStringLiteral("sPrivileges")));
}

} // namespace user
