#pragma once

#include "console/records/keyedlist.h"
#include "console/records/usercollection.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace wardell {

using UserCollectionList = KeyedList<UserCollection>;

// The table of logged-on users (`tuserlogcontrol`): reads its rows and
// removes one, which is how the administrator throws a user out. Works on
// the console's connection (ConsoleState) whether or not `Connect` was
// called; the administrator is the console's logged-on user.
class UserLog
{
public:
    // When not blank, `Refresh` reads this user's first row.
    QString UserName;
    QString MachineName;
    QString Stauts;
    QString LoginTime;
    qint32 UserID = 0;
    // The session of the row `Refresh` read.
    QString SessionKey;
    // Every log-on row, keyed by login name followed by log-on time.
    std::shared_ptr<UserCollectionList> UserCollect;

    bool Connect(std::shared_ptr<platform::db::Database> cnnObj);
    bool Disconnect();
    std::shared_ptr<platform::db::Database> Connectobj() const { return m_connection; }

    // Reads the row of `UserName` (or the first row) and every row into
    // `UserCollect`. False, silently and with nothing changed, when there is
    // no such row or the table is empty.
    bool Refresh();
    // Removes the log-on `sessionKey` of `sUsername` in one step. Refused
    // ("Could not perform desired activity", shown) when fewer than two
    // log-on rows exist, when `nDeluserid` is the logged-on administrator,
    // and when that log-on is gone.
    bool Delete(const QString &sUsername, qint32 nDeluserid, const QString &sessionKey);

    // The log-on time as the console shows it.
    static QString loginTimeText(const QVariant &stored);

private:
    std::shared_ptr<UserCollectionList> LoadUserCollect(platform::db::Database &db);

    std::shared_ptr<platform::db::Database> m_connection;
};

} // namespace wardell
