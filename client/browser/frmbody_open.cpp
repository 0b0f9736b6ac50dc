// The browser window's opening of mail: the selection for reading, reply and
// forward, new messages, the focused pane's selection, the search window's
// commands, saved message files and a conversation's history.
#include "client/browser/browsershared.h"
#include "client/browser/decisions/openaction.h"
#include "client/browser/decisions/replytree.h"
#include "client/browser/frmbody.h"
#include "client/browser/replytreepane.h"
#include "client/core/application.h"
#include "client/core/attachments.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messageloader.h"
#include "client/core/messagethread.h"
#include "client/core/outboxqueue.h"
#include "client/core/pendrelconstants.h"
#include "client/core/savedmessagefile.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "user/users.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTreeWidget>

namespace browser {

namespace {

const QString Source = QStringLiteral("Browser");

// A composition its user could not send is not opened.
bool mayCompose(const pendrel::Message &m)
{
    if (m.Action() == pendrel::atcRead || !pendrel::OutboxQueue::refusesReply(m))
        return true;
    pendrel::ShowErrorText(pendrel::ClientTexts::NoReplyPermission);
    return false;
}

int threadIdColumn(rowlane::ListViewCtrl *list)
{
    return list->ColumnHeaders().Item(QStringLiteral("ThreadId")).Index() - 1;
}

} // namespace

// A message is let go of once its window is gone: its attachments lose their
// way back to it. While its window is open the window still works on it.
void frmBody::letGo(std::shared_ptr<pendrel::Message> &message)
{
    if (message && !message->window() && message->Attachments())
        message->Attachments()->setParentMessage(nullptr);
    message.reset();
}

// The message window only watches its message: the window's message stays
// alive here for as long as the window is open.
void frmBody::keepWhileOpen(const std::shared_ptr<pendrel::Message> &message)
{
    m_openMessages.removeIf(
        [](const std::shared_ptr<pendrel::Message> &m) { return !m->window() && !m->Show(); });
    if (message && !m_openMessages.contains(message))
        m_openMessages.append(message);
}

std::shared_ptr<pendrel::Message> frmBody::NewMessage()
{
    return pendrel::trapped(QStringLiteral("Making a new message"),
                            std::shared_ptr<pendrel::Message>(), [&] {
                                letGo(m_messageObj);
                                auto message = std::make_shared<pendrel::Message>();
                                message->setAction(pendrel::atcNew);
                                if (AppObj)
                                    message->SetUser(AppObj->User);
                                setMessageObj(message);
                                keepWhileOpen(message);
                                return message;
                            });
}

void frmBody::Reply()
{
    ShowMessage(pendrel::atcReply, QString());
}

void frmBody::ReplyToAll()
{
    ShowMessage(pendrel::atcReplyToAll, QString());
}

void frmBody::Forward()
{
    ShowMessage(pendrel::atcForward, QString());
}

void frmBody::Read()
{
    ShowMessage(pendrel::atcRead, QString());
}

void frmBody::AddtoSelectedMessageCol()
{
    m_selectedMessageCol.clear();
    pendrel::trapped(QStringLiteral("Collecting the selected messages"), 0, [&] {
        rowlane::ListViewCtrl *list = LvMessages();
        const int column = threadIdColumn(list);
        QList<browserdecisions::SelectedRow> selected;
        for (const WalkRow &row : selectedRows(list)) {
            const rowlane::ListItem item = list->ListItems().Item(row.position);
            selected.prepend(
                browserdecisions::SelectedRow{row.key, item.SubItems(column), row.tag});
        }
        m_selectedMessageCol = browserdecisions::collapseSelection(selected);
        return 0;
    });
}

void frmBody::ShowMessage(int Action, const QString &Text)
{
    if (m_walking || !AppObj)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    const auto restore = qScopeGuard([this] {
        setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    pendrel::trapped(QStringLiteral("Opening the message"), 0, [&] {
        letGo(m_messageObj);
        std::shared_ptr<pendrel::Message> message;
        if (m_messageChoosen) {
            AddtoSelectedMessageCol();
            const browserdecisions::OpeningDecision decision =
                browserdecisions::decideOpening(int(m_selectedMessageCol.size()), Action);
            if (decision.kind == browserdecisions::OpeningDecision::Kind::Refused)
                throw platform::ComError(10024, Source, decision.text);
            if (decision.kind == browserdecisions::OpeningDecision::Kind::MultiReply) {
                startMultiReply(Action, Text);
                return 0;
            }
            const rowlane::ListItem row = LvMessages()->SelectedItem();
            if (row.isNull())
                return 0;
            message = AppObj->Messages(row.Tag());
        } else {
            QTreeWidgetItem *node = m_replyTree->selectedNode();
            if (!node)
                return 0;
            pendrel::client().MultiReplyMode = false;
            message = m_replyTree->message(node);
        }
        if (!message)
            return 0;
        setMessageObj(message);
        message->setAction(Action);
        message->setBody(Text + QStringLiteral("\r\n") + message->Body());
        if (m_messageChoosen && PreviewPane() && m_preview->isVisible())
            m_preview->setFocus();
        pendrel::yieldToWindows();
        keepWhileOpen(message);
        message->setShow(true);
        return 0;
    });
}

qint32 frmBody::listOpenAction() const
{
    QTreeWidgetItem *node = m_tvFolderList->currentItem();
    const bool allowReply = AppObj && AppObj->User && AppObj->User->AllowReply;
    return browserdecisions::listOpenAction(
        CurrentFolderSet(), node ? node->data(0, KeyRole).toString() : QString(), allowReply);
}

void frmBody::Opened()
{
    pendrel::trapped(QStringLiteral("Opening the selection"), 0, [&] {
        // The window's focused control, also while another window is active.
        QWidget *focused = window()->focusWidget();
        const auto within = [focused](QWidget *control) {
            return focused && control && (focused == control || control->isAncestorOf(focused));
        };
        if (within(m_tvFolderList))
            Populate(m_tvFolderList->currentItem());
        else if (within(m_flvMessages) || within(m_preview))
            ShowMessage(listOpenAction(), QString());
        return 0;
    });
}

void frmBody::FindObj_MenuItemClicked(criteria::Recordset &Resultset, qint32 &AbsolutePosition,
                                      qint32 &OperationMode)
{
    // The search window's own handling shows what fails here.
    std::shared_ptr<pendrel::Message> message =
        pendrel::LoadMessageFromRecordset(Resultset, AbsolutePosition);
    if (!message)
        return;
    setMessageObj(message);
    switch (OperationMode) {
    case 1:
    case 2:
    case 3: {
        const qint32 actions[] = {pendrel::atcRead, pendrel::atcReply, pendrel::atcForward};
        message->setAction(actions[OperationMode - 1]);
        if (!mayCompose(*message))
            break;
        keepWhileOpen(message);
        message->setShow(true);
        break;
    }
    case 4:
        message->Delete(pendrel::dmcMark);
        break;
    case 5:
        message->Delete(pendrel::dmcPermanent);
        break;
    default:
        break;
    }
}

void frmBody::OpenFromFile(const QString &FileName)
{
    if (m_walking)
        return;
    pendrel::trapped(QStringLiteral("Opening a saved message"), 0, [&] {
        const QString name = FileName.trimmed();
        if (name.isEmpty())
            return 0;
        // Only a name ending in the extension, in any letter case, is a saved message.
        if (!name.endsWith(text(269), Qt::CaseInsensitive))
            throw platform::ComError(10023, Source, QStringLiteral("Not a valid file"));
        // A refused or damaged file is told by the reader and changes nothing here.
        const pendrel::SavedMessageFile::Opened opened = pendrel::SavedMessageFile::open(name);
        if (!opened.message)
            return 0;
        if (AppObj)
            opened.message->SetUser(AppObj->User);
        letGo(m_messageObj);
        setMessageObj(opened.message);
        if (opened.show && mayCompose(*opened.message)) {
            keepWhileOpen(opened.message);
            opened.message->setShow(true);
        }
        return 0;
    });
}

void frmBody::ShowHistory()
{
    if (m_walking)
        return;
    pendrel::trapped(QStringLiteral("Showing the conversation's history"), 0, [&] {
        if (!m_threadObj)
            return 0;
        std::shared_ptr<pendrel::Message> history = NewMessage();
        if (!history)
            return 0;
        QString body;
        for (QTreeWidgetItemIterator it(m_tvMessages); *it; ++it) {
            std::shared_ptr<pendrel::Message> m = m_replyTree->message(*it);
            if (!m)
                continue;
            body += QStringLiteral("\r\n") + m->Body();
            letGo(m);
        }
        history->setBody(body);
        history->setAction(pendrel::atcRead);
        history->setShow(true);
        return 0;
    });
}

} // namespace browser
