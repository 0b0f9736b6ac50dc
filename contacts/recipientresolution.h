#pragma once

#include "contacts/addresscollection.h"

#include <optional>

namespace platform::db {
class Database;
}

namespace contavos {

// Names typed into address fields, resolved by display name: a group's name
// stands for its members (found by contact id), any other name for the one
// contact of that name, always at its default address. Names compare trimmed
// and without regard to letter case.

std::optional<qint32> groupIdByName(platform::db::Database &db, const QString &name);
// One entry per member that has a mail address, with DisplayName and EMailId set.
Recipients groupMembers(platform::db::Database &db, qint32 groupId);
// The contact of that display name, with DisplayName and EMailId set.
std::optional<AddressCollection> contactByName(platform::db::Database &db, const QString &name);
// The contact with that id. One without a display name goes by its address,
// as a free address (skipcheck), so the message window can show and send it.
std::optional<AddressCollection> contactById(platform::db::Database &db, qint32 custId);

// What `DispProperties` answers: the group's members, or the contact, or none.
Recipients resolveName(platform::db::Database &db, const QString &name);

// A free address as typed: refused when it holds a line break or a NUL, which
// could otherwise end a mail header.
bool isSafeFreeAddress(const QString &text);

// The lines of the recipient picker: one per entry, except that the entries
// of one group in one field make one line while they follow each other.
struct PickerLine
{
    QString text;
    bool group = false;
    bool skipcheck = false;
    qint32 custId = 0; // a contact picked from the book's list; 0: found by its text
    bool operator==(const PickerLine &) const = default;
};
struct PickerLists
{
    QList<PickerLine> to;
    QList<PickerLine> cc;
    QList<PickerLine> bcc;
};
PickerLists pickerListsFrom(const Recipients &entries);

} // namespace contavos
