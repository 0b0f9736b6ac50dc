#include "client/core/messageloader.h"

#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/fetchedvalues.h"
#include "client/core/message.h"

namespace pendrel {

using platform::db::Row;

namespace {

qint32 whole(const Row &row, const char *column)
{
    return wholeColumn(row, QString::fromLatin1(column));
}

QString text(const Row &row, const char *column)
{
    return row.text(QString::fromLatin1(column));
}

qint32 tableOfDirection(const QVariant &direction, qint32 unchanged)
{
    if (direction.isNull())
        return unchanged;
    switch (direction.toInt()) {
    case 1:
        return dtcInbox;
    case 2:
        return dtcSentItems;
    case 3:
        return dtcOUTbox;
    default:
        return unchanged;
    }
}

} // namespace

std::shared_ptr<Message> loadMessageFromRow(const Row &row)
{
    auto m = std::make_shared<Message>();
    m->SetMessageID(whole(row, "MessageID"));
    m->SetReferenceMessageID(whole(row, "ReferenceID"));
    m->SetThreadId(whole(row, "ThreadID"));
    m->setFrom(text(row, "FromId"));
    m->setToo(text(row, "Too"));
    m->setCc(text(row, "Cc"));
    m->setBcc(text(row, "Bcc"));
    m->setReplyTo(text(row, "ReplyTo"));
    m->setSubject(text(row, "Subject"));
    m->setTrimmedSubject(text(row, "TrimmedSubject"));
    m->setBody(text(row, "Body"));
    m->setDateOfReceipt(dateText(row, QStringLiteral("DtOfReceipt")));
    m->setDateOfSender(dateText(row, QStringLiteral("DtOfSender")));
    m->setDeleteFlag(leadingWholeNumber(row.value(QStringLiteral("DeletFlag"))));
    m->setOwnerId(whole(row, "OwnerId"));
    m->setMaskId(whole(row, "MaskId"));
    m->SetStatus(leadingWholeNumber(row.value(QStringLiteral("Status"))));
    m->setPriority(whole(row, "Priority"));
    m->SetAge(whole(row, "Age"));
    m->SetColor(whole(row, "nColor"));
    m->SetAccountName(text(row, "AccountName"));
    m->setThreadStatus(whole(row, "ThreadStatus"));
    m->setEscalate(row.flag(QStringLiteral("Escalate")));
    m->setDatabaseTable(
        tableOfDirection(row.value(QStringLiteral("Direction")), m->DatabaseTable()));
    if (leadingWholeNumber(row.value(QStringLiteral("Attachment"))) > 0)
        m->LoadAttachmentFolder();
    m->SetUser(currentUser());
    m->NotifyOpened();
    return m;
}

std::shared_ptr<Message> LoadMessageFromRecordset(criteria::Recordset &List, qint32 Position)
{
    if (!List.isOpen())
        return nullptr;
    return trapped(QStringLiteral("Reading a message of the list"), std::shared_ptr<Message>(),
                   [&] {
                       List.setAbsolutePosition(Position);
                       return loadMessageFromRow(List.current());
                   });
}

} // namespace pendrel
