#pragma once

#include "client/core/pendrelconstants.h"
#include "views/criteria/recordset.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace pendrel {

class Message;

// The client's object for one conversation ("Pendrel.MessageThread") as a
// fetched thread list shows it: a snapshot of the tThread row that no
// operation refreshes. It lists the thread's mails, deletes, undeletes and
// closes them, saves the comment and merges another thread into it.
//
// Operations show their failures through ShowErrorText; a failure rolls back
// what the operation had done and raises no event. Deleting raises Deleted
// inside its transaction; ChangeBatch does many in one, its events after.
class MessageThread : public QObject
{
    Q_OBJECT

public:
    explicit MessageThread(QObject *parent = nullptr);
    ~MessageThread() override;

    qint32 ThreadId() const { return m_threadId; }
    void setThreadId(qint32 v) { m_threadId = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString &v) { m_description = v; }
    qint32 Age() const { return m_age; }
    void setAge(qint32 v) { m_age = v; }
    // "0" closed, "1" open, "2" follow-up.
    QString Status() const { return m_status; }
    void setStatus(const QString &v) { m_status = v; }
    QString State() const { return m_state; }
    void setState(const QString &v) { m_state = v; }
    QString OpenDate() const { return m_openDate; }
    void setOpenDate(const QString &v) { m_openDate = v; }
    QString CloseDate() const { return m_closeDate; }
    void setCloseDate(const QString &v) { m_closeDate = v; }
    QString Comment() const { return m_comment; }
    void setComment(const QString &v) { m_comment = v; }
    qint32 Color() const { return m_color; }
    void SetColor(qint32 v) { m_color = v; }

    // Fetches the thread's mails that are not marked deleted; both arguments
    // are accepted and not used.
    void OpenMessages(const QString &ViewName = QString(), const QVariant &UserID = QVariant());
    std::shared_ptr<Message> Messages(const QVariant &Index);
    // Counted when first asked, so the first mails never wait for the count.
    qint32 MessageCount() const;

    // dmcMark marks the thread's stored and queued mails deleted; dmcPermanent
    // removes its stored mails, the thread row and its category links, and
    // detaches its queued mails. False for any other type.
    bool Delete(qint32 DeleteType = dmcMark);
    // Removes for good only the thread's mails that the folder lists for the
    // owner: the queued ones of the Outbox ("Outbox"), the marked ones of
    // Deleted Items ("Deleted"); raises Deleted with dmcPermanent. False for
    // any other folder.
    bool DeleteFolderRows(const QString &Folder, qint32 OwnerId);
    bool UnDelete();
    bool CloseThread();
    // Stores `Comment` as it stands.
    bool Save();
    // Moves every mail of `MergeWith` (stored and queued) into this thread,
    // which takes the more active status; the other thread goes.
    bool Merge(MessageThread &MergeWith);

signals:
    void Deleted(qint32 DeleteType);
    void UnDeleted();
    void Assigned(qint32 OldUserID, qint32 NewUserId);
    void Closed();

private:
    qint32 m_threadId = 0;
    QString m_description;
    qint32 m_age = 0;
    QString m_status;
    QString m_state;
    QString m_openDate;
    QString m_closeDate;
    QString m_comment;
    qint32 m_color = 0;
    criteria::Recordset m_messages;
};

} // namespace pendrel
