// The browser window's deletion and restore of the selected mail and
// conversations, and the list updates their objects' events bring.
#include "client/browser/browsershared.h"
#include "client/browser/decisions/deletedecision.h"
#include "client/browser/frmbody.h"
#include "client/browser/replytreepane.h"
#include "client/browser/walkguard.h"
#include "client/core/application.h"
#include "client/core/changebatch.h"
#include "client/core/clientfailure.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "user/users.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTreeWidget>

namespace browser {

namespace {

const QString Source = QStringLiteral("Browser");

void ask(const browserdecisions::DeleteDecision &d, bool &yes)
{
    if (d.error)
        throw platform::ComError(d.error, Source, d.errorText);
    yes = pickwell::dialogs().showdialog(d.question, QString(), pickwell::PendrelYesNo, d.icon) ==
          pickwell::AnswerYes;
}

} // namespace

// The commands work on every selected row: Ctrl and Shift extend the selection.
void frmBody::prepareListsForCommands()
{
    for (rowlane::ListViewCtrl *list : {LvMessages(), LvThreads()})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QString frmBody::folderKey() const
{
    return CurrentFolderNode() ? CurrentFolderNode()->data(0, KeyRole).toString() : QString();
}

rowlane::ListViewCtrl *frmBody::visibleList()
{
    return m_messageChoosen ? LvMessages() : LvThreads();
}

void frmBody::DeleteMessages(bool Permanent)
{
    if (m_walking || !AppObj)
        return;
    pendrel::trapped(QStringLiteral("Deleting the messages"), 0, [&] {
        const bool allowed = AppObj->User && AppObj->User->AllowDelete;
        if (!m_messageChoosen) {
            deleteReplyTreeMessage(Permanent, folderKey());
            return 0;
        }
        rowlane::ListViewCtrl *list = LvMessages();
        const QList<WalkRow> rows = selectedRows(list);
        const browserdecisions::DeleteDecision d =
            browserdecisions::decideDelete(allowed, !rows.isEmpty(), folderKey(), Permanent);
        bool yes = false;
        ask(d, yes);
        if (!yes)
            return 0;
        walkMessages(text(214), rows, true, [&](pendrel::ChangeBatch &batch, pendrel::Message &m) {
            return batch.Delete(m, d.deleteType);
        });
        return 0;
    });
}

void frmBody::deleteReplyTreeMessage(bool Permanent, const QString &folder)
{
    QTreeWidgetItem *node = m_replyTree->selectedNode();
    const browserdecisions::DeleteDecision d = browserdecisions::decideDelete(
        AppObj->User && AppObj->User->AllowDelete, node != nullptr, folder, Permanent);
    bool yes = false;
    ask(d, yes);
    if (!yes)
        return;
    if (std::shared_ptr<pendrel::Message> m = m_replyTree->message(node)) {
        setMessageObj(m);
        m->Delete(d.deleteType);
    }
}

void frmBody::DeleteThreads(bool Permanent)
{
    if (m_walking || !AppObj)
        return;
    pendrel::trapped(QStringLiteral("Deleting the conversations"), 0, [&] {
        const bool allowed = AppObj->User && AppObj->User->AllowDelete;
        const QList<WalkRow> rows = selectedRows(LvThreads());
        const browserdecisions::DeleteDecision d =
            browserdecisions::decideDelete(allowed, !rows.isEmpty(), folderKey(), Permanent);
        bool yes = false;
        ask(d, yes);
        if (!yes)
            return 0;
        const QString folder = folderKey();
        const qint32 owner = AppObj->User->userid;
        walkThreads(text(214), rows, true,
                    [&](pendrel::ChangeBatch &batch, pendrel::MessageThread &t) {
                        return browserdecisions::deleteConversation(batch, t, d, folder, owner);
                    });
        return 0;
    });
}

void frmBody::UnDeleteMessages()
{
    if (m_walking || !AppObj)
        return;
    pendrel::trapped(QStringLiteral("Restoring the messages"), 0, [&] {
        if (!m_messageChoosen) {
            if (std::shared_ptr<pendrel::Message> m =
                    m_replyTree->message(m_replyTree->selectedNode())) {
                setMessageObj(m);
                m->UnDelete();
            }
            return 0;
        }
        walkMessages(
            text(214), selectedRows(LvMessages()), true,
            [](pendrel::ChangeBatch &batch, pendrel::Message &m) { return batch.UnDelete(m); });
        return 0;
    });
}

void frmBody::UnDeleteThreads()
{
    if (m_walking || !AppObj)
        return;
    pendrel::trapped(QStringLiteral("Restoring the conversations"), 0, [&] {
        walkThreads(text(214), selectedRows(LvThreads()), false,
                    [](pendrel::ChangeBatch &batch, pendrel::MessageThread &t) {
                        return batch.UnDelete(t);
                    });
        return 0;
    });
}

// Walks the rows taken at the start, last first. A row that is gone by its
// turn, or whose tag no longer gives its object, is passed over; a refusal
// of the object (which has told the user why) ends the walk: `step` answers
// false then. The changes are committed in batches, each before window events
// run; their events then take the rows out.
void frmBody::walkRows(rowlane::ListViewCtrl *list, const QString &caption,
                       const QList<WalkRow> &rows, const WalkStep &step)
{
    const int maximum = browserdecisions::deleteProgressMaximum(list->ListItems().Count());
    QPointer<frmBody> self = this;
    // The walk has its rows: a selection of many rows would make every removal slow.
    const QString current = unselectForWalk(list, rows);
    placeWalkRows(rows);
    {
        WalkGuard guard(m_walking);
        const std::shared_ptr<user::Users> startedBy = AppObj->User;
        WalkProgress progress(caption, 1, maximum);
        // Outlives the batch: no transaction is open when the settings come back.
        pendrel::SlicedWrites writes;
        WalkBatch batch;
        WalkPace pace;
        // After a commit, window events run; its rows then go with the log's sync in a turn,
        // and copying the committed pages back takes another.
        const auto settle = [&] {
            pace.yield();
            if (self)
                takeOutWalkRows();
            writes.sync();
            pace.yieldAgain();
            writes.checkpoint();
            pace.yieldAgain();
        };
        for (const WalkRow &row : rows) {
            if (!self || progress.cancelled() || !walkGoesOn(startedBy))
                break;
            if (!step(row, progress, maximum, batch))
                break;
            if (pace.due()) {
                if (!batch.commit())
                    break;
                settle();
            }
        }
        batch.commit();
        settle();
        writes.finish();
    }
    if (!self)
        return;
    reselectAfterWalk(list, rows, current);
    afterWalk();
}

void frmBody::walkMessages(
    const QString &caption, const QList<WalkRow> &rows, bool percent,
    const std::function<bool(pendrel::ChangeBatch &, pendrel::Message &)> &act)
{
    walkRows(LvMessages(), caption, rows,
             [&](const WalkRow &row, WalkProgress &progress, int maximum, WalkBatch &batch) {
                 std::shared_ptr<pendrel::Message> m = messageOfRow(row);
                 if (!m)
                     return true;
                 setMessageObj(m);
                 batch.keep(m);
                 if (!act(batch.changes(), *m))
                     return false;
                 progress.set(browserdecisions::deleteProgressValue(maximum, row.position),
                              percent
                                  ? browserdecisions::deleteProgressPercent(maximum, row.position)
                                  : QString());
                 m.reset();
                 letGo(m_messageObj);
                 return true;
             });
}

void frmBody::walkThreads(
    const QString &caption, const QList<WalkRow> &rows, bool keepThread,
    const std::function<bool(pendrel::ChangeBatch &, pendrel::MessageThread &)> &act)
{
    walkRows(LvThreads(), caption, rows,
             [&](const WalkRow &row, WalkProgress &progress, int maximum, WalkBatch &batch) {
                 std::shared_ptr<pendrel::MessageThread> t = threadOfRow(row);
                 if (!t)
                     return true;
                 setThreadObj(t);
                 batch.keep(t);
                 if (!act(batch.changes(), *t))
                     return false;
                 progress.set(browserdecisions::deleteProgressValue(maximum, row.position));
                 if (!keepThread)
                     m_threadObj.reset();
                 return true;
             });
}

// The selected row that was current, and the selection cleared.
QString frmBody::unselectForWalk(rowlane::ListViewCtrl *list, const QList<WalkRow> &rows)
{
    const rowlane::ListItem selected = list->SelectedItem();
    if (rows.size() > 1)
        list->selectionModel()->clearSelection();
    return selected.isNull() ? QString() : selected.Key();
}

// The rows the walk left (cancelled, refused) are selected again, the current one last.
void frmBody::reselectAfterWalk(rowlane::ListViewCtrl *list, const QList<WalkRow> &rows,
                                const QString &current)
{
    rowlane::ListItemCollection &items = list->ListItems();
    if (rows.size() > 1) {
        for (const WalkRow &row : rows)
            if (items.contains(row.key))
                items.Item(row.key).setSelected(true);
    }
    if (!current.isEmpty() && items.contains(current))
        list->setSelectedItem(items.Item(current));
    if (list->isVisible())
        list->setFocus();
}

void frmBody::Delete()
{
    if (m_walking)
        return;
    pendrel::trapped(QStringLiteral("Deleting"), 0, [&] {
        // The window's focused control, also while another window is active.
        QWidget *focused = window()->focusWidget();
        const auto within = [focused](QWidget *control) {
            return focused && control && (focused == control || control->isAncestorOf(focused));
        };
        if (within(m_flvMessages) || within(m_flvThreads)) {
            if (m_messageChoosen)
                DeleteMessages(false);
            else
                DeleteThreads(false);
        } else if (within(m_tvFolderList) &&
                   CurrentFolderSet().compare(QStringLiteral("Views"), Qt::CaseInsensitive) == 0) {
            DeleteView();
        }
        return 0;
    });
}

// ---------------------------------------------------------------- events

void frmBody::MessageObj_Deleted(pendrel::Message &m, qint32)
{
    pendrel::trapped(QStringLiteral("Updating the list after a deletion"), 0, [&] {
        if (m_messageChoosen) {
            removeListRow(LvMessages(), QString::number(m.MessageID()) + QLatin1Char('A'));
            listRowsChanged(LvMessages());
            previewSelected();
        } else {
            replyTreeSelected();
        }
        return 0;
    });
}

void frmBody::MessageObj_ThreadDeleted(pendrel::Message &m)
{
    pendrel::trapped(QStringLiteral("Updating the list after a deletion"), 0, [&] {
        if (m_messageChoosen)
            return 0;
        removeListRow(LvThreads(), QString::number(m.ThreadId()) + QLatin1Char('A'));
        listRowsChanged(LvThreads());
        return 0;
    });
}

void frmBody::MessageObj_UnDeleted(pendrel::Message &m)
{
    pendrel::trapped(QStringLiteral("Updating the list after a restore"), 0, [&] {
        removeListRow(LvMessages(), QString::number(m.MessageID()) + QLatin1Char('A'));
        listRowsChanged(visibleList());
        if (!m_messageChoosen)
            replyTreeSelected();
        return 0;
    });
}

void frmBody::ThreadObj_Changed(pendrel::MessageThread &t)
{
    pendrel::trapped(QStringLiteral("Updating the list"), 0, [&] {
        removeListRow(LvThreads(), QString::number(t.ThreadId()) + QLatin1Char('A'));
        listRowsChanged(LvThreads());
        replyTreeSelected();
        return 0;
    });
}

} // namespace browser
