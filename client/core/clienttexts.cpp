#include "client/core/clienttexts.h"

namespace pendrel {

const QString ClientTexts::Reply = QStringLiteral("RE:");
const QString ClientTexts::Forward = QStringLiteral("FWD:");
const QString ClientTexts::Forward2 = QStringLiteral("FW:");
const QString ClientTexts::Escalate = QStringLiteral("XLD:");

const QString ClientTexts::OriginalMessage = QStringLiteral(" ----Original Message----- ");
const QString ClientTexts::MultipleReply = QStringLiteral("Multiple Reply");
const QString ClientTexts::FromButton = QStringLiteral("From");

const QString ClientTexts::CannotReplyFromReadMode =
    QStringLiteral("Cannot be replied from read mode");
const QString ClientTexts::SendFailed = QStringLiteral("Send failed");
const QString ClientTexts::ToAddressEmpty = QStringLiteral("To address cannot be empty");
const QString ClientTexts::TooAddressEmpty = QStringLiteral("Too address cannot be empty");
const QString ClientTexts::InvalidUser = QStringLiteral("Invalid User");
const QString ClientTexts::NotFoundInInbox = QStringLiteral("Message not found in the Inbox");
const QString ClientTexts::MessageNotFound = QStringLiteral("Message Not Found");
const QString ClientTexts::NoDeletePermission = QStringLiteral("Doens't have delete permission");
const QString ClientTexts::NoReplyPermission = QStringLiteral("Doesn't have reply permission");
const QString ClientTexts::NoAssignPermission = QStringLiteral("Doesn't have assign permission");
const QString ClientTexts::TakeOwnership = QStringLiteral("Do you want to take ownership");
const QString ClientTexts::OwnerChanged =
    QStringLiteral("The conversation now belongs to %1: its owner changed since the list was "
                   "read, so nothing was changed.");
const QString ClientTexts::NoOwner = QStringLiteral("no one (it is unassigned)");
const QString ClientTexts::FileAlreadyAttached = QStringLiteral("File already attached");
const QString ClientTexts::FileNotFound = QStringLiteral("The file \"%1\" was not found");
const QString ClientTexts::NoParentMessage =
    QStringLiteral("The attachment list no longer belongs to a message");
const QString ClientTexts::NoAttachmentsRoot =
    QStringLiteral("No attachments folder is set (tConfig.sAttachmentsPath is empty)");
const QString ClientTexts::OutsideAttachments =
    QStringLiteral("\"%1\" is not in the attachments folder and is not opened");
const QString ClientTexts::ProgramQuestion =
    QStringLiteral("\"%1\" is a program and may run when it is opened. Open it anyway?");

const QString ClientTexts::CategoryEmpty = QStringLiteral("Category cannot be empty");
const QString ClientTexts::CategoryExists = QStringLiteral("Category already exist");
const QString ClientTexts::CategoryNotFound = QStringLiteral("Category not found");
const QString ClientTexts::CatgoryNotFound = QStringLiteral("Catgory not found");
const QString ClientTexts::DeleteCategory =
    QStringLiteral("This will delete the category permanently");
const QString ClientTexts::CommentThreadGone =
    QStringLiteral("The conversation %1 no longer exists, so its comment was not saved");

const QString ClientTexts::NotASavedMessage = QStringLiteral("\"%1\" is not a saved message");
const QString ClientTexts::SavedMessageDamaged =
    QStringLiteral("The saved message \"%1\" is damaged or cut short");
const QString ClientTexts::SavedMessageTooLarge =
    QStringLiteral("The saved message \"%1\" is larger than %2 MB and is not opened");
const QString ClientTexts::SavedMessageNewer =
    QStringLiteral("The saved message \"%1\" was written by a newer version of the client");

QString ClientTexts::shellFailure(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("The operating system is out of memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied access to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral(
            "The .exe file is invalid (non-Win32\u00ae .exe or error in .exe image).");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("The file name association is incomplete or invalid.");
    case 28:
        return QStringLiteral("The DDE transaction could not be completed because the request "
                              "timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE "
                              "transactions were being processed.");
    case 31:
        return QStringLiteral("There is no application associated with the given file name "
                              "extension. This error will also be returned if you attempt to "
                              "print a file that is not printable.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        return QString();
    }
}

} // namespace pendrel
