#pragma once

#include "user/usercollection.h"

#include <QHash>
#include <QList>

namespace platform::db {
class Database;
}

namespace user {

// The user list: every user, disabled ones too, in order of login name, each
// found again by its `sAccessKey`.
class UserList
{
public:
    // Every row of tUserDetails.
    static UserList load(platform::db::Database &db);

    // Throws ComError 457 when the key is taken.
    void add(const UserCollection &entry);
    int count() const { return int(m_entries.size()); }
    const UserCollection &at(int index) const { return m_entries.at(index); }
    bool contains(const QString &key) const { return m_index.contains(key); }
    // Throws ComError 5 for a key that is not in the list.
    const UserCollection &item(const QString &key) const;

    QList<UserCollection>::const_iterator begin() const { return m_entries.cbegin(); }
    QList<UserCollection>::const_iterator end() const { return m_entries.cend(); }

private:
    QList<UserCollection> m_entries;
    QHash<QString, int> m_index;
};

} // namespace user
