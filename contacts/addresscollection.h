#pragma once

#include <QList>
#include <QString>

namespace contavos {

// One recipient as it travels between the message window and the address
// book. Plain stored values: nothing is checked. The prefix names the field
// ("To", "Cc", "Bcc"/"BCc") and every reader compares it without regard to case.
struct AddressCollection
{
    bool skipcheck = false; // a free address, taken as typed
    QString Groupname;      // the group the entry came from; empty for one recipient
    QString DisplayName;
    QString EMailId; // where the mail goes
    QString Prefix;

    bool operator==(const AddressCollection &) const = default;
};

// A keyless, ordered list of recipients; the caller owns it.
using Recipients = QList<AddressCollection>;

} // namespace contavos
