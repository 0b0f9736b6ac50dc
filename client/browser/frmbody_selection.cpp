// What the browser window's commands share: the selected rows taken once at
// a command's start, the objects they load, the events of those objects and
// the lists, preview and reply tree following them.
#include "client/browser/core/folderroute.h"
#include "client/browser/core/selectioncollapse.h"
#include "client/browser/frmbody.h"
#include "client/browser/frmbodyparts.h"
#include "client/core/application.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"

#include <QTreeWidget>
#include <algorithm>

namespace browser {

namespace {

const char *const Watched = "browserWatched";

// Connects an object's events once, however often it becomes current.
bool firstWatch(QObject *object)
{
    if (object->property(Watched).toBool())
        return false;
    object->setProperty(Watched, true);
    return true;
}

} // namespace

// The selected rows, last row first: the walks go from the end of the list
// to its start, so removing a row leaves the places of those still to come.
QList<frmBody::WalkRow> frmBody::selectedRows(rowlane::ListViewCtrl *list) const
{
    QList<WalkRow> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedRows()) {
        const int row = list->rowOfViewIndex(index);
        if (row < 0)
            continue;
        const rowlane::ListItem item(list, row);
        const QString key = item.Key();
        rows.append(
            WalkRow{key, qint32(browsercore::leadingNumber(key)), item.Tag().toInt(), row + 1});
    }
    std::sort(rows.begin(), rows.end(),
              [](const WalkRow &a, const WalkRow &b) { return a.position > b.position; });
    return rows;
}

// The row's message when the row is still listed and its tag still gives it.
std::shared_ptr<pendrel::Message> frmBody::messageOfRow(const WalkRow &row) const
{
    if (!AppObj || !m_flvMessages->ListViewCtrl()->ListItems().contains(row.key))
        return nullptr;
    std::shared_ptr<pendrel::Message> m = AppObj->Messages(row.tag);
    return m && m->MessageID() == row.id ? m : nullptr;
}

std::shared_ptr<pendrel::MessageThread> frmBody::threadOfRow(const WalkRow &row) const
{
    if (!AppObj || !m_flvThreads->ListViewCtrl()->ListItems().contains(row.key))
        return nullptr;
    std::shared_ptr<pendrel::MessageThread> t = AppObj->Threads(row.tag);
    return t && t->ThreadId() == row.id ? t : nullptr;
}

// A log-off, or a log-on of someone else, ends a walk.
bool frmBody::walkGoesOn(const std::shared_ptr<user::Users> &startedBy) const
{
    return AppObj && startedBy && AppObj->User == startedBy;
}

void frmBody::setMessageObj(std::shared_ptr<pendrel::Message> message)
{
    m_messageObj = std::move(message);
    pendrel::Message *m = m_messageObj.get();
    if (!m || !firstWatch(m))
        return;
    connect(m, &pendrel::Message::Assigned, this, [this, m](qint32 OldUserID, qint32 NewUserId) {
        MessageObj_Assigned(*m, OldUserID, NewUserId);
    });
    connect(m, &pendrel::Message::Deleted, this,
            [this, m](qint32 DeleteType) { MessageObj_Deleted(*m, DeleteType); });
    connect(m, &pendrel::Message::ThreadDeleted, this, [this, m] { MessageObj_ThreadDeleted(*m); });
    connect(m, &pendrel::Message::UnDeleted, this, [this, m] { MessageObj_UnDeleted(*m); });
}

void frmBody::setThreadObj(std::shared_ptr<pendrel::MessageThread> thread)
{
    m_threadObj = std::move(thread);
    pendrel::MessageThread *t = m_threadObj.get();
    if (!t || !firstWatch(t))
        return;
    connect(t, &pendrel::MessageThread::Deleted, this, [this, t] { ThreadObj_Changed(*t); });
    connect(t, &pendrel::MessageThread::UnDeleted, this, [this, t] { ThreadObj_Changed(*t); });
    connect(t, &pendrel::MessageThread::Closed, this, [this, t] { ThreadObj_Closed(*t); });
}

// An element already gone is not an error here.
void frmBody::removeListRow(rowlane::ListViewCtrl *list, const QString &key)
{
    if (list->ListItems().contains(key))
        list->ListItems().Remove(key);
}

void frmBody::listRowsChanged(rowlane::ListViewCtrl *list)
{
    setCount(list->ListItems().Count());
}

// Inside a walk the preview and the reply tree follow once, when it ends.
void frmBody::previewSelected()
{
    if (m_walking) {
        m_previewPending = true;
        return;
    }
    m_previewPending = false;
    const rowlane::ListItem row = LvMessages()->SelectedItem();
    DisplayMessageText(row.isNull() ? 0 : row.Tag().toInt());
}

void frmBody::replyTreeSelected()
{
    if (m_walking) {
        m_replyTreePending = true;
        return;
    }
    m_replyTreePending = false;
    if (LvThreads()->SelectedItem().isNull())
        m_tvMessages->clear();
    else
        ThreadMessagePopulate();
}

void frmBody::afterWalk()
{
    if (m_previewPending)
        previewSelected();
    if (m_replyTreePending)
        replyTreeSelected();
}

} // namespace browser
