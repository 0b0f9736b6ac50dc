#pragma once

#include <QString>

namespace contavos {

// The address book's own texts, spelt as the suite shows them ("exixts" and
// "atleast" included).
struct ContactTexts
{
    static const QString Caption;       // "Quorvel Says"
    static const QString CannotBeEmpty; // "  cannot be empty", two leading blanks
    static const QString AlreadyExists; // "  already exixts", two leading blanks
    static const QString Invalid;       // "Invalid"

    static const QString DisplayNameField; // "DisplayName"
    static const QString DisplayNameLabel; // "Display Name"
    static const QString EmailAddress;     // "Email Address"
    static const QString EMailId;          // "E-Mail Id"
    static const QString GroupName;        // "Group Name"
    static const QString GroupMembers;     // "Group Members"
    static const QString UserName;         // "User Name"
    static const QString SpecialCharacters;
    static const QString SelectTwoToMerge;
    static const QString ConfirmMerge;
    static const QString EnterValidPath;
    static const QString Completed;
    static const QString ConfirmDelete; // "Are you sure you want to delete"
    static const QString Contact;       // "Contact", the createtype of a new contact
    static const QString Group;         // "Group"
    static const QString CustomerList;
    static const QString PersonalList;
    static const QString NoDisplayName;

    // "The file ... already exists. Do you want to replace it?"
    static QString replaceFile(const QString &path);
};

// Entry types: the list a contact or group belongs to.
enum EntryType : qint32
{
    CustomerListType = 1,
    PersonalListType = 2,
};

} // namespace contavos
