#pragma once

#include <QList>
#include <QString>

namespace transport {

struct MailAddress
{
    QString name;    // display name, may be empty
    QString address; // the bare address; empty when the item held none
};

// Reads an address list as the suite stores it: items separated by "," or
// ";", each a bare address or a display name with the address in angle
// brackets; a group gives its members. Items that hold no address come back
// with an empty `address`, so callers can refuse them.
QList<MailAddress> parseAddressList(const QString &text);

} // namespace transport
