#pragma once

#include "user/userrecord.h"

namespace user {

// One user as the user list carries it. `Password` stays empty: the
// database keeps no readable password.
struct UserCollection : UserRecord
{
    // The list key: the id in decimal followed by "A" (user 7 is "7A").
    QString sAccessKey;

    static QString accessKeyOf(qint32 id) { return QString::number(id) + QLatin1Char('A'); }
};

} // namespace user
