// Message: writing itself into a property bag and reading itself back.
#include "client/core/attachments.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "platform/core/propertybag.h"

#include <QFileInfo>

namespace pendrel {

namespace {

QString attachmentKey(int i)
{
    return QStringLiteral("Attachment") + QString::number(i);
}

} // namespace

void Message::WriteProperties(PropertyBag &bag)
{
    trapped(QStringLiteral("Saving the message"), false, [&] {
        bag.WriteProperty(QStringLiteral("AccountName"), m_accountName);
        bag.WriteProperty(QStringLiteral("Action"), m_action);
        bag.WriteProperty(QStringLiteral("Age"), m_age);
        bag.WriteProperty(QStringLiteral("Bcc"), m_bcc);
        bag.WriteProperty(QStringLiteral("Body"), Body());
        bag.WriteProperty(QStringLiteral("Cc"), m_cc);
        bag.WriteProperty(QStringLiteral("Color"), m_color);
        bag.WriteProperty(QStringLiteral("DatabaseTable"), m_databaseTable);
        bag.WriteProperty(QStringLiteral("DateOfReceipt"), m_dateOfReceipt);
        bag.WriteProperty(QStringLiteral("DateOfSender"), m_dateOfSender);
        bag.WriteProperty(QStringLiteral("DeleteFlag"), m_deleteFlag);
        bag.WriteProperty(QStringLiteral("Escalate"), m_escalate);
        bag.WriteProperty(QStringLiteral("From"), m_from);
        bag.WriteProperty(QStringLiteral("LastUpdatedDate"), m_lastUpdatedDate);
        bag.WriteProperty(QStringLiteral("LastUser"), m_lastUser);
        bag.WriteProperty(QStringLiteral("MaskId"), m_maskId);
        bag.WriteProperty(QStringLiteral("MessageID"), m_messageId);
        bag.WriteProperty(QStringLiteral("OwnerId"), m_ownerId);
        bag.WriteProperty(QStringLiteral("Priority"), m_priority);
        bag.WriteProperty(QStringLiteral("ReferenceMessageID"), m_referenceMessageId);
        bag.WriteProperty(QStringLiteral("ReplyTo"), m_replyTo);
        bag.WriteProperty(QStringLiteral("Show"), m_show);
        bag.WriteProperty(QStringLiteral("Status"), m_status);
        bag.WriteProperty(QStringLiteral("Subject"), m_subject);
        bag.WriteProperty(QStringLiteral("ThreadId"), m_threadId);
        bag.WriteProperty(QStringLiteral("Too"), m_too);
        bag.WriteProperty(QStringLiteral("TrimmedSubject"), m_trimmedSubject);
        const QList<AttachmentFile> files =
            m_attachments ? m_attachments->items() : QList<AttachmentFile>();
        for (int i = 0; i < files.size(); ++i)
            bag.WriteProperty(attachmentKey(i + 1), files.at(i).Path);
        bag.WriteProperty(QStringLiteral("AttachmentCount"), qint32(files.size()));
        return true;
    });
}

void Message::ForgetStoredRow()
{
    m_messageId = 0;
    m_referenceMessageId = 0;
    m_threadId = 0;
    m_databaseTable = 0;
    m_deleteFlag = 0;
    m_ownerId = 0;
    m_status = 0;
    m_threadStatus = 0;
    m_age = 0;
    m_color = 0;
    m_lastUser = 0;
    m_lastUpdatedDate.clear();
    m_escalate = false;
    // Not composed again: that would clear the texts the message is kept for.
    m_action = atcNew;
}

void Message::ReadProperties(const PropertyBag &bag)
{
    trapped(QStringLiteral("Reading a saved message"), false, [&] {
        m_accountName = bag.text(QStringLiteral("AccountName"));
        // Composes on the still empty message; the fields read next overwrite its effects.
        setAction(bag.integer(QStringLiteral("Action")));
        m_age = bag.integer(QStringLiteral("Age"));
        m_bcc = bag.text(QStringLiteral("Bcc"));
        m_body = bag.text(QStringLiteral("Body"));
        m_cc = bag.text(QStringLiteral("Cc"));
        m_color = bag.integer(QStringLiteral("Color"));
        m_databaseTable = bag.integer(QStringLiteral("DatabaseTable"));
        m_dateOfReceipt = bag.text(QStringLiteral("DateOfReceipt"));
        m_dateOfSender = bag.text(QStringLiteral("DateOfSender"));
        m_deleteFlag = bag.integer(QStringLiteral("DeleteFlag"));
        m_escalate = bag.flag(QStringLiteral("Escalate"));
        m_from = bag.text(QStringLiteral("From"));
        m_lastUpdatedDate = bag.text(QStringLiteral("LastUpdatedDate"));
        m_lastUser = bag.integer(QStringLiteral("LastUser"));
        m_maskId = bag.integer(QStringLiteral("MaskId"));
        m_messageId = bag.integer(QStringLiteral("MessageID"));
        m_ownerId = bag.integer(QStringLiteral("OwnerId"));
        m_priority = bag.integer(QStringLiteral("Priority"));
        m_referenceMessageId = bag.integer(QStringLiteral("ReferenceMessageID"));
        m_replyTo = bag.text(QStringLiteral("ReplyTo"));
        m_status = bag.integer(QStringLiteral("Status"));
        m_subject = bag.text(QStringLiteral("Subject"));
        m_threadId = bag.integer(QStringLiteral("ThreadId"));
        m_too = bag.text(QStringLiteral("Too"));
        m_trimmedSubject = bag.text(QStringLiteral("TrimmedSubject"));
        const qint32 count = bag.integer(QStringLiteral("AttachmentCount"));
        for (qint32 i = 1; i <= count; ++i) {
            const QString path = bag.text(attachmentKey(i));
            if (!QFileInfo(path).isFile())
                throw errors::make(errors::FileNotFound, ClientTexts::FileNotFound.arg(path));
            m_attachments->Add(path, QString());
        }
        return true;
    });
}

} // namespace pendrel
