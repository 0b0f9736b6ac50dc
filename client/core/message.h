#pragma once

#include "client/core/messagewindow.h"
#include "client/core/pendrelconstants.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>

namespace platform {
class PropertyBag;
}

namespace user {
class Users;
}

namespace pendrel {

class Attachments;
using platform::PropertyBag;

// The client's object for one mail ("Pendrel.Message"): its fields as the
// mail store holds them, its attached files and its recipient collection.
// Writing `Action` composes it (reply, forward, ...), writing `Show` opens a
// message window for it, `Send` queues it, `Assign`, `Delete` and `UnDelete`
// change the stored mail, and it writes itself into a property bag and reads
// itself back.
//
// Members show their failures through ShowErrorText and return their failure
// value, except where a member says it raises. ChangeBatch does many
// `Assign`, `Delete` and `UnDelete` in one transaction.
class Message : public QObject
{
    Q_OBJECT

public:
    explicit Message(QObject *parent = nullptr);
    ~Message() override;

    // The recipient entries of the address book; the window fills and reads
    // them, the message never does.
    QVariantList ToCcBcc;

    qint32 MessageID() const { return m_messageId; }
    qint32 ReferenceMessageID() const { return m_referenceMessageId; }
    qint32 ThreadId() const { return m_threadId; }
    pendrel::Attachments *Attachments() const { return m_attachments.get(); }
    std::shared_ptr<pendrel::Attachments> sharedAttachments() const { return m_attachments; }

    QString From() const { return m_from; }
    void setFrom(const QString &v) { m_from = v; }
    QString Too() const { return m_too; }
    void setToo(const QString &v) { m_too = v; }
    QString ReplyTo() const { return m_replyTo; }
    void setReplyTo(const QString &v) { m_replyTo = v; }
    QString Cc() const { return m_cc; }
    void setCc(const QString &v) { m_cc = v; }
    QString Bcc() const { return m_bcc; }
    void setBcc(const QString &v) { m_bcc = v; }
    QString Subject() const { return m_subject; }
    void setSubject(const QString &v) { m_subject = v; }
    QString TrimmedSubject() const { return m_trimmedSubject; }
    void setTrimmedSubject(const QString &v) { m_trimmedSubject = v; }
    // While a window is open: the editor's text, which is kept in the field.
    QString Body();
    void setBody(const QString &v) { m_body = v; }
    QString DateOfReceipt() const { return m_dateOfReceipt; }
    void setDateOfReceipt(const QString &v) { m_dateOfReceipt = v; }
    QString DateOfSender() const { return m_dateOfSender; }
    void setDateOfSender(const QString &v) { m_dateOfSender = v; }
    qint32 DeleteFlag() const { return m_deleteFlag; }
    void setDeleteFlag(qint32 v) { m_deleteFlag = v; }
    qint32 OwnerId() const { return m_ownerId; }
    void setOwnerId(qint32 v) { m_ownerId = v; }
    qint32 MaskId() const { return m_maskId; }
    void setMaskId(qint32 v) { m_maskId = v; }
    qint32 Priority() const { return m_priority; }
    void setPriority(qint32 v) { m_priority = v; }
    qint32 LastUser() const { return m_lastUser; }
    void setLastUser(qint32 v) { m_lastUser = v; }
    QString LastUpdatedDate() const { return m_lastUpdatedDate; }
    void setLastUpdatedDate(const QString &v) { m_lastUpdatedDate = v; }
    qint32 Status() const { return m_status; }
    qint32 Action() const { return m_action; }
    // Composes the message for the action, then keeps the value.
    void setAction(qint32 a);

    // Queues the message for the mail server. Raises ComError 10009 (read
    // mode), 10008 (no To address) and the counter's failures to the caller;
    // every other failure is shown and gives false.
    bool Send();
    bool Assign(qint32 NewUserId);
    bool Delete(qint32 DeleteType = dmcMark);
    bool UnDelete();

    qint32 Age() const { return m_age; }
    qint32 Color() const { return m_color; }
    bool Show() const { return m_show; }
    // True opens a message window for the message.
    void setShow(bool v);
    bool Escalate() const { return m_escalate; }
    void setEscalate(bool v) { m_escalate = v; }
    QString AccountName() const { return m_accountName; }
    qint32 ThreadStatus() const { return m_threadStatus; }
    void setThreadStatus(qint32 v) { m_threadStatus = v; }

    // The client's own members.
    void SetMessageID(qint32 v) { m_messageId = v; }
    void SetReferenceMessageID(qint32 v) { m_referenceMessageId = v; }
    void SetThreadId(qint32 v) { m_threadId = v; }
    void SetStatus(qint32 v) { m_status = v; }
    void SetAge(qint32 v) { m_age = v; }
    void SetUser(std::shared_ptr<user::Users> user) { m_user = std::move(user); }
    std::shared_ptr<user::Users> user() const { return m_user; }
    void NotifyOpened() { emit MessageOpened(); }
    void SetColor(qint32 v) { m_color = v; }
    // The list's events then reach this message; its Parent stays as it was.
    void SetAttachments(std::shared_ptr<pendrel::Attachments> attachments);
    // Adds every file of the message's folder in the attachments tree.
    void LoadAttachmentFolder();
    qint32 DatabaseTable() const { return m_databaseTable; }
    void setDatabaseTable(qint32 v) { m_databaseTable = v; }
    void SetAccountName(const QString &v) { m_accountName = v; }
    // Makes it a new mail that no stored row stands behind: its ids, table,
    // owner, states and thread go, and it is composed as new; its texts and
    // attachments stay.
    void ForgetStoredRow();
    void ReleaseWindow() { m_window.clear(); }
    MessageWindow *window() const { return m_window; }

    // Writes every field and the attachments' paths; reads them back in the
    // order that lets `Action` compose first. Reading never opens a window:
    // "Show" is written but applying it is the caller's choice.
    void WriteProperties(PropertyBag &bag);
    void ReadProperties(const PropertyBag &bag);

signals:
    void NewMessage();
    void Deleted(qint32 DeleteType);
    void UnDeleted();
    void ThreadDeleted();
    void Assigned(qint32 OldUserID, qint32 NewUserId);
    void BeforeSend(bool &Cancel);
    void AfterSend();
    void MessageOpened();

private:
    friend class MessageStore;
    friend class OutboxQueue;

    void replaceAttachments(std::shared_ptr<pendrel::Attachments> attachments);
    void relayAdd(QString &FileName);
    void relayRemove(const QString &FileName);
    void relayExecute(const QString &Path);
    void openWindow();
    void fillWindow();
    void setUpMultiReply();

    qint32 m_messageId = 0;
    qint32 m_referenceMessageId = 0;
    qint32 m_threadId = 0;
    QString m_from;
    QString m_too;
    QString m_replyTo;
    QString m_cc;
    QString m_bcc;
    QString m_subject;
    QString m_trimmedSubject;
    QString m_body;
    QString m_dateOfReceipt;
    QString m_dateOfSender;
    qint32 m_deleteFlag = 0;
    qint32 m_ownerId = 0;
    qint32 m_maskId = 0;
    qint32 m_priority = 0;
    qint32 m_lastUser = 0;
    QString m_lastUpdatedDate;
    qint32 m_status = 0;
    qint32 m_action = 0;
    qint32 m_age = 0;
    qint32 m_color = 0;
    bool m_show = false;
    bool m_escalate = false;
    QString m_accountName;
    qint32 m_threadStatus = 0;
    qint32 m_databaseTable = 0;

    std::shared_ptr<pendrel::Attachments> m_attachments;
    std::shared_ptr<user::Users> m_user;
    QPointer<MessageWindow> m_window;
};

} // namespace pendrel
