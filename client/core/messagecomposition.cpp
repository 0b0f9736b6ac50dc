// Message: composing for an action and opening the message window.
#include "client/core/attachments.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messagewindow.h"
#include "client/core/quoteblock.h"
#include "client/core/windowyield.h"
#include "user/users.h"

namespace pendrel {

void Message::setAction(qint32 a)
{
    trapped(QStringLiteral("Composing the message"), false, [&] {
        const QString quote = quoteBlock(m_from, m_dateOfReceipt, m_too, m_subject, Body());
        const auto freshAttachments = [this] {
            auto attachments = std::make_shared<pendrel::Attachments>();
            attachments->setParentMessage(this);
            replaceAttachments(std::move(attachments));
        };
        switch (a) {
        case atcNew:
            m_messageId = 0;
            m_threadId = 0;
            m_from.clear();
            m_too.clear();
            m_cc.clear();
            m_bcc.clear();
            m_subject.clear();
            m_body.clear();
            m_status = 0;
            freshAttachments();
            break;
        case atcReply:
            freshAttachments(); // a reply carries no attachments
            m_body = quote;
            break;
        case atcReplyToAll:
        case atcForward:
        case atcEscalate:
            m_body = quote;
            break;
        default:
            break;
        }
        m_action = a;
        yieldToWindows();
        return true;
    });
}

void Message::setShow(bool v)
{
    trapped(QStringLiteral("Opening the message window"), false, [&] {
        if (v == m_show)
            return false;
        m_show = v;
        if (!v) {
            if (m_window)
                m_window->hideWindow();
            return false;
        }
        openWindow();
        return true;
    });
}

void Message::openWindow()
{
    m_window = MessageWindow::create();
    m_window->open(*this);
    yieldToWindows();
    if (const auto user = currentUser(); user && m_window) {
        if (user->editview == 1)
            m_window->setEditorView(MessageWindow::cNormalTextView);
        else if (user->editview == 2)
            m_window->setEditorView(MessageWindow::cRichTextView);
        m_window->setEditorFont(user->font);
    }
    fillWindow();
}

void Message::fillWindow()
{
    // The window may give the message back, or close, whenever events run.
    if (!m_window)
        return;
    if (client().MultiReplyMode) {
        setUpMultiReply();
        return;
    }
    QString prefix;
    switch (m_action) {
    case 0:
    case atcReply:
    case atcReplyToAll: // the other recipients are not carried over
        prefix = ClientTexts::Reply;
        m_window->setAddress(MessageWindow::ToField, m_from);
        m_cc.clear();
        m_bcc.clear();
        yieldToWindows();
        if (!m_window)
            return;
        break;
    case atcForward:
        prefix = ClientTexts::Forward;
        m_from.clear();
        m_cc.clear();
        m_bcc.clear();
        break;
    case atcRead:
        m_window->setAddress(MessageWindow::ToField, m_from);
        m_window->setAddress(MessageWindow::CcField, m_too);
        m_window->setAddress(MessageWindow::BccField, m_cc);
        break;
    case atcEscalate:
        prefix = ClientTexts::Escalate + QString::number(m_threadId) + QLatin1Char(':');
        m_from.clear();
        m_cc.clear();
        m_bcc.clear();
        break;
    default:
        break;
    }
    m_window->setSubject(prefix + m_subject);
    m_window->setBodyText(m_body);
    m_window->setCaption(prefix + QLatin1Char(' ') + m_window->caption() + QStringLiteral(" - ") +
                         m_subject);
    if (m_action == atcRead) {
        m_window->setReadOnly(ClientTexts::FromButton);
        yieldToWindows();
        if (!m_window)
            return;
    }
    m_window->setAttachmentListVisible(m_attachments && m_attachments->Count() > 0);
    if (m_attachments)
        for (const AttachmentFile &file : QList<AttachmentFile>(m_attachments->items()))
            if (m_window)
                m_window->AddFile(file.Path);
    if (m_window && client().MultiReplyMode)
        setUpMultiReply();
}

void Message::setUpMultiReply()
{
    m_window->setMultiReply(ClientTexts::MultipleReply);
    m_window->setBodyText(m_body);
}

} // namespace pendrel
