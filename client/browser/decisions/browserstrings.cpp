#include "client/browser/decisions/browserstrings.h"

#include "platform/core/comerror.h"

#include <QHash>

namespace browserdecisions {

QString browserString(int id)
{
    static const QHash<int, QString> table = {
        {218, QStringLiteral("ThreadId")},
        {219, QStringLiteral("MessageId")},
        {220, QStringLiteral("From")},
        {221, QStringLiteral("Subject")},
        {222, QStringLiteral("&To")},
        {223, QStringLiteral("&Cc")},
        {224, QStringLiteral("&Bcc")},
        {225, QStringLiteral("ReplyTo")},
        {226, QStringLiteral("DateOfReceipt")},
        {227, QStringLiteral("DateOfSend")},
        {228, QStringLiteral("Status")},
        {229, QStringLiteral("Account")},
        {230, QStringLiteral("Age")},
        {231, QStringLiteral("Description")},
        {232, QStringLiteral("OpenDate")},
        {233, QStringLiteral("CloseDate")},
        {235, QStringLiteral("From:")},
        {236, QStringLiteral("To:")},
        {237, QStringLiteral("Subject:")},
        {238, QStringLiteral("Cc:")},
        {239, QStringLiteral("Users")},
        {240, QStringLiteral("Views")},
        {242, QStringLiteral("ReferenceMessageId")},
        {243, QStringLiteral("Public")},
        {244, QStringLiteral("Private")},
        {245, QStringLiteral("Inbox")},
        {246, QStringLiteral("Outbox")},
        {247, QStringLiteral("Sent Items")},
        {248, QStringLiteral("Deleted Items")},
        {249, QStringLiteral("UnAssigned")},
        {250, QStringLiteral("Closed")},
        {255, QStringLiteral("Follow Up")},
        {256, QStringLiteral("Graphs")},
        {279, QStringLiteral("Loging in....")},
        {280, QStringLiteral("Add to KB")},
        {281, QStringLiteral("Launch KB")},
        {270, QStringLiteral("PreviewPane Close")},
        {271, QStringLiteral("Open Message")},
        {272, QStringLiteral("FolderPane Close")},
        {1015, QStringLiteral("Doesn't have delete permission")},
        {1016, QStringLiteral("Nothing to Delete")},
        {1029, QStringLiteral("Are you sure to delete the message")},
        {1030, QStringLiteral("Are you sure to Delete")},
        {1031, QStringLiteral("This will delete the message permanently")},
        {1035, QStringLiteral("Are you sure to merge thread %d1 with %d2")},
        {1037, QStringLiteral("Admin has disconnected you")},
        {1038, QStringLiteral("New mail has arrived")},
    };
    const auto it = table.constFind(id);
    if (it == table.cend())
        throw platform::ComError(326, QStringLiteral("Browser"),
                                 QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return it.value();
}

} // namespace browserdecisions
