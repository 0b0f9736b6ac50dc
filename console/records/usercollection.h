#pragma once

#include <QString>

namespace wardell {

// One log-on row as the user log hands it out (the console's own class, not
// the user library's entry of the same name).
struct UserCollection
{
    QString LoginTime;
    QString Stauts; // never filled
    QString MachineName;
    QString UserName;
    qint32 UserID = 0;
    // Which log-on this is (`tuserlogcontrol.sSessionId`, a hash): what a
    // forced log-off removes. Empty for a row made without a session.
    QString SessionKey;
};

} // namespace wardell
