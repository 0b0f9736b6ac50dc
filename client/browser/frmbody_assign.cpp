// The browser window's assignment of mail to a colleague, and the list
// updates once a conversation has changed hands.
#include "client/browser/browsershared.h"
#include "client/browser/frmbody.h"
#include "client/browser/messagelistpane.h"
#include "client/browser/replytreepane.h"
#include "client/browser/walkguard.h"
#include "client/core/alertunreachable.h"
#include "client/core/application.h"
#include "client/core/changebatch.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/core/comerror.h"
#include "server/alerts/cmyclassproxy.h"
#include "user/users.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSet>
#include <QTreeWidget>

namespace browser {

namespace {

Q_LOGGING_CATEGORY(lcAssign, "quorvel.client.browser")

const QString Source = QStringLiteral("Browser");

// The alert call's failures that leave the assignment standing without a word:
// the server or its machine out of reach, or the new owner not logged on.
bool passedOver(long number)
{
    return number == 462 || number == 442 || number == long(qint32(0x800706D9)) || number == 5001 ||
           pendrel::isAlertServerUnreachable(number);
}

} // namespace

void frmBody::UserMessageAssign(qint32 NewUserId)
{
    if (m_walking || !AppObj)
        return;
    QPointer<frmBody> self = this;
    pendrel::trapped(QStringLiteral("Assigning the mail"), 0, [&] {
        if (!AppObj->User || !AppObj->User->AllowAssign)
            throw platform::ComError(pendrel::errors::NoAssignPermission, Source,
                                     pendrel::ClientTexts::NoAssignPermission);
        bool assigned = false;
        if (m_messageChoosen) {
            const QList<WalkRow> rows = selectedRows(LvMessages());
            bool failed = false;
            placeWalkRows(rows);
            indexConversations(rows);
            const auto unindex = qScopeGuard([&] {
                if (self) {
                    m_conversationRows.clear();
                    m_conversationsIndexed = false;
                }
            });
            {
                WalkGuard guard(m_walking);
                const std::shared_ptr<user::Users> startedBy = AppObj->User;
                QSet<QString> done;
                WalkBatch batch;
                WalkPace pace;
                for (const WalkRow &row : rows) {
                    if (!self || !walkGoesOn(startedBy))
                        break;
                    // A conversation assigned already: its rows go at the commit, if not gone.
                    if (row.threadId != QLatin1String("0") && done.contains(row.threadId))
                        continue;
                    if (std::shared_ptr<pendrel::Message> m = messageOfRow(row)) {
                        setMessageObj(m);
                        batch.keep(m);
                        assigned = true;
                        if (!batch.changes().Assign(*m, NewUserId)) {
                            failed = true;
                            break;
                        }
                        done.insert(QString::number(m->ThreadId()));
                    }
                    if (pace.due()) {
                        if (!batch.commit()) {
                            failed = true;
                            break;
                        }
                        takeOutWalkRows();
                        pace.yield();
                    }
                }
                if (!batch.commit())
                    failed = true;
                takeOutWalkRows();
            }
            if (!self)
                return 0;
            afterWalk();
            // The refusal was shown; no colleague is told of a half-done command. The list
            // is read again: a conversation another user took meanwhile shows its owner now.
            if (failed) {
                refreshAfterRefusal();
                return 0;
            }
        } else {
            // The reply tree's selected message, else the shown conversation's first.
            QTreeWidgetItem *node = m_replyTree->selectedNode();
            if (!node)
                node = m_tvMessages->topLevelItem(0);
            std::shared_ptr<pendrel::Message> m = m_replyTree->message(node);
            if (!m)
                return 0;
            setMessageObj(m);
            assigned = true;
            if (!m->Assign(NewUserId)) {
                refreshAfterRefusal();
                return 0;
            }
        }
        if (!assigned || !AppObj->Klaxo || AppObj->User->userid == NewUserId)
            return 0;
        try {
            AppObj->Klaxo->StartTask(NewUserId);
        } catch (const platform::ComError &e) {
            if (!passedOver(e.number()))
                throw;
            qCInfo(lcAssign) << "The new owner was not told of the assignment:" << e.description();
        }
        return 0;
    });
}

void frmBody::refreshAfterRefusal()
{
    if (CurrentFolderNode() && !m_walking)
        Populate(CurrentFolderNode());
}

void frmBody::indexConversations(const QList<WalkRow> &rows)
{
    m_conversationRows.clear();
    m_conversationsIndexed = false;
    QSet<QString> conversations;
    for (const WalkRow &row : rows)
        conversations.insert(row.threadId);
    // Rows still arriving would be missed; one conversation is one scan anyway.
    if (conversations.size() < 2 || !m_messageList->whole())
        return;
    rowlane::ListViewCtrl *list = LvMessages();
    const int column = list->ColumnHeaders().Item(QStringLiteral("ThreadId")).Index() - 1;
    rowlane::ListItemCollection &items = list->ListItems();
    // Only the selected conversations' rows are kept: keeping every row's key took a long
    // list's whole turn. Another conversation is looked for in the list (Assgined).
    for (const QString &thread : std::as_const(conversations))
        m_conversationRows[thread];
    for (int i = 1; i <= items.Count(); ++i) {
        const rowlane::ListItem item = items.Item(i);
        if (const QString thread = item.SubItems(column); conversations.contains(thread))
            m_conversationRows[thread] << item.Key();
    }
    m_conversationsIndexed = true;
}

// Every row of the assigned mail's conversation leaves the list; a row whose
// conversation only looks alike in another column stays.
void frmBody::Assgined(qint32, pendrel::Message &Msg)
{
    pendrel::trapped(QStringLiteral("Updating the list after an assignment"), 0, [&] {
        rowlane::ListViewCtrl *list = LvMessages();
        const QString own = QString::number(Msg.MessageID()) + QLatin1Char('A');
        removeListRow(list, own);
        if (Msg.ThreadId() != 0) {
            const QString thread = QString::number(Msg.ThreadId());
            if (m_conversationsIndexed && m_conversationRows.contains(thread)) {
                for (const QString &key : m_conversationRows.take(thread))
                    if (key != own)
                        removeListRow(list, key);
            } else {
                const int column =
                    list->ColumnHeaders().Item(QStringLiteral("ThreadId")).Index() - 1;
                rowlane::ListItemCollection &items = list->ListItems();
                for (int i = items.Count(); i >= 1; --i)
                    if (const rowlane::ListItem item = items.Item(i);
                        item.SubItems(column) == thread)
                        removeListRow(list, item.Key());
            }
        }
        listRowsChanged(list);
        previewSelected();
        return 0;
    });
}

void frmBody::MessageObj_Assigned(pendrel::Message &m, qint32, qint32 NewUserId)
{
    if (m_messageChoosen) {
        Assgined(NewUserId, m);
        return;
    }
    pendrel::trapped(QStringLiteral("Updating the list after an assignment"), 0, [&] {
        removeListRow(LvThreads(), QString::number(m.ThreadId()) + QLatin1Char('A'));
        m_tvMessages->clear();
        listRowsChanged(LvThreads());
        const rowlane::ListItem selected = LvThreads()->SelectedItem();
        if (!selected.isNull()) {
            replyTreeSelected();
            LvThreads()->setSelectedItem(selected);
        }
        return 0;
    });
}

} // namespace browser
