#include "client/core/message.h"

#include "client/core/attachmentfolders.h"
#include "client/core/attachments.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/messagestore.h"
#include "client/core/messagewindow.h"
#include "client/core/outboxqueue.h"
#include "client/core/shellopenfile.h"

#include <QDir>

namespace pendrel {

Message::Message(QObject *parent) : QObject(parent)
{
    auto attachments = std::make_shared<pendrel::Attachments>();
    attachments->setParentMessage(this);
    replaceAttachments(std::move(attachments));
}

Message::~Message() = default;

QString Message::Body()
{
    if (m_window)
        m_body = m_window->bodyText();
    return m_body;
}

void Message::replaceAttachments(std::shared_ptr<pendrel::Attachments> attachments)
{
    if (m_attachments)
        m_attachments->disconnect(this);
    m_attachments = std::move(attachments);
    if (!m_attachments)
        return;
    connect(m_attachments.get(), &Attachments::Adding, this, &Message::relayAdd);
    connect(m_attachments.get(), &Attachments::Removing, this, &Message::relayRemove);
    connect(m_attachments.get(), &Attachments::Executing, this, &Message::relayExecute);
}

void Message::SetAttachments(std::shared_ptr<pendrel::Attachments> attachments)
{
    replaceAttachments(std::move(attachments));
}

void Message::relayAdd(QString &FileName)
{
    if (m_show && m_window)
        FileName = m_window->AddFile(FileName);
}

void Message::relayRemove(const QString &FileName)
{
    if (m_show && m_window)
        m_window->DeleteFile(FileName);
}

void Message::relayExecute(const QString &Path)
{
    if (m_show && m_window)
        ShellOpenFile(Path);
}

void Message::LoadAttachmentFolder()
{
    trapped(QStringLiteral("Listing the attachments of a message"), false, [&] {
        const QString folder = AttachmentFolders::folderOf(
            client().AttachmentsRoot, AttachmentFolders::subFolderFor(m_databaseTable),
            m_messageId);
        if (folder.isEmpty() || !QDir(folder).exists())
            return false;
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            m_attachments->Add(dir.filePath(name), name);
        return true;
    });
}

bool Message::Send()
{
    return OutboxQueue::send(*this);
}

bool Message::Assign(qint32 NewUserId)
{
    return MessageStore::assign(*this, NewUserId);
}

bool Message::Delete(qint32 DeleteType)
{
    return MessageStore::remove(*this, DeleteType);
}

bool Message::UnDelete()
{
    return MessageStore::undelete(*this);
}

} // namespace pendrel
