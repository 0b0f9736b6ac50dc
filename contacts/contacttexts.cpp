#include "contacts/contacttexts.h"

namespace contavos {

const QString ContactTexts::Caption = QStringLiteral("Quorvel Says");
const QString ContactTexts::CannotBeEmpty = QStringLiteral("  cannot be empty");
const QString ContactTexts::AlreadyExists = QStringLiteral("  already exixts");
const QString ContactTexts::Invalid = QStringLiteral("Invalid");

const QString ContactTexts::DisplayNameField = QStringLiteral("DisplayName");
const QString ContactTexts::DisplayNameLabel = QStringLiteral("Display Name");
const QString ContactTexts::EmailAddress = QStringLiteral("Email Address");
const QString ContactTexts::EMailId = QStringLiteral("E-Mail Id");
const QString ContactTexts::GroupName = QStringLiteral("Group Name");
const QString ContactTexts::GroupMembers = QStringLiteral("Group Members");
const QString ContactTexts::UserName = QStringLiteral("User Name");
const QString ContactTexts::SpecialCharacters = QStringLiteral("Special characters not allowed");
const QString ContactTexts::SelectTwoToMerge =
    QStringLiteral("Select atleast two contacts to merge");
const QString ContactTexts::ConfirmMerge = QStringLiteral("Are you sure of merging these contacts");
const QString ContactTexts::EnterValidPath = QStringLiteral("Enter valid file path");
const QString ContactTexts::Completed = QStringLiteral("Completed");
const QString ContactTexts::ConfirmDelete = QStringLiteral("Are you sure you want to delete");
const QString ContactTexts::Contact = QStringLiteral("Contact");
const QString ContactTexts::Group = QStringLiteral("Group");
const QString ContactTexts::CustomerList = QStringLiteral("CustomerList");
const QString ContactTexts::PersonalList = QStringLiteral("PersonalList");
const QString ContactTexts::NoDisplayName = QStringLiteral("No Display name");

QString ContactTexts::replaceFile(const QString &path)
{
    return QStringLiteral("The file %1 already exists. Do you want to replace it?").arg(path);
}

} // namespace contavos
