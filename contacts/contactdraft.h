#pragma once

#include "contacts/contactfields.h"

#include <QList>
#include <QString>
#include <optional>

namespace contavos {

// What the address book's windows hand to its save rules: plain values, so
// that the windows hold no SQL and the rules can be run without a window.

// One row of the contact sheet's address list.
struct DraftAddress
{
    QString text;
    bool isDefault = false;
};

struct ContactDraft
{
    ContactFields fields;
    QList<DraftAddress> addresses;
};

// A contact as a line of the group editor or the merge dialog.
struct ContactLine
{
    qint32 custId = 0;
    QString name;
    QString email;
    bool isDefault = false; // the merge dialog's "Default" mark
};

struct GroupDraft
{
    QString name;
    QList<ContactLine> members;
    qint32 groupId = 0; // the stored group's; 0 for a new one
};

// A row of the main window's list: a contact or a group, by its id.
struct EntryRef
{
    qint32 custId = 0;
    qint32 groupId = 0;
};

// Where a window puts the focus after a refusal.
enum class FocusTarget
{
    None,
    DisplayName,
    MailAddress,
    GroupName,
    AddMember,
};

// A save that a check refused: the message (mode and text, as the message
// routine composes them) and the box that takes the focus.
struct Refusal
{
    long mode = 0;
    QString text;
    FocusTarget focus = FocusTarget::None;
};

// What a save answers its window: whether it saved, and where the focus goes.
struct SaveResult
{
    bool saved = false;
    FocusTarget focus = FocusTarget::None;
    explicit operator bool() const { return saved; }
};

// Index of the default address: the first marked one, else the first; -1 for none.
int defaultAddressIndex(const QList<DraftAddress> &addresses);

} // namespace contavos
