#include "user/userlist.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "user/usererrors.h"

namespace user {

UserList UserList::load(platform::db::Database &db)
{
    UserList list;
    const auto rows = db.query(QStringLiteral(
        "SELECT sUserLoginName, nUserId, sUserFirstName, sUserLastName, sUserStatus, "
        "bAdminStatus, sPrivileges FROM tUserDetails ORDER BY lower(sUserLoginName), "
        "sUserLoginName"));
    for (const auto &row : rows) {
        UserCollection entry;
        entry.loadFromRow(row);
        entry.sAccessKey = UserCollection::accessKeyOf(entry.userid);
        list.add(entry);
    }
    return list;
}

void UserList::add(const UserCollection &entry)
{
    if (m_index.contains(entry.sAccessKey))
        throw platform::ComError(
            errors::DuplicateKey, QStringLiteral("User"),
            QStringLiteral("The user list already holds the key \"%1\"").arg(entry.sAccessKey));
    m_index.insert(entry.sAccessKey, int(m_entries.size()));
    m_entries.append(entry);
}

const UserCollection &UserList::item(const QString &key) const
{
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        throw platform::ComError(errors::NoSuchKey, QStringLiteral("User"),
                                 QStringLiteral("The user list holds no user \"%1\"").arg(key));
    return m_entries.at(*it);
}

} // namespace user
