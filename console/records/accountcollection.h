#pragma once

#include <QString>

namespace wardell {

// One account as the account list carries it: no password, no server
// addresses, no include flag.
struct AccountCollection
{
    bool Default = false;
    qint32 ServerType = 0;
    QString ReplyAddress;
    QString EmailAddress;
    QString LoginId;
    QString Displayname;
};

} // namespace wardell
