#pragma once

#include <QString>

namespace platform::db {
class Row;
}

namespace user {

// One user's record and rights as tUserDetails holds them; `Users` and the
// user list entries carry it. Ids are 32-bit, as everywhere in the suite.
struct UserRecord
{
    qint32 userid = 0;
    QString LoginName;
    QString FirstName;
    QString LastName;
    // The typed password; never read back from the database, which keeps a hash only.
    QString Password;
    bool AccountDisabled = false;
    bool AdminStatus = false;
    bool AllowRead = false;
    bool AllowReply = false;
    bool AllowAssign = false;
    bool AllowDelete = false;
    bool AllowClose = false;

    // Five characters "1"/"0": Read, Reply, Assign, Delete, Close.
    QString privilegeString() const;
    // Positions missing from a shorter text read as "0".
    void setPrivileges(const QString &sPrivileges);

    // Everything but the password from a row of tUserDetails.
    void loadFromRow(const platform::db::Row &row);
};

} // namespace user
