// What the browser window's commands share: the selected rows taken once at
// a command's start, the objects they load, the events of those objects and
// the lists, preview and reply tree following them.
#include "client/browser/browsershared.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/decisions/selectioncollapse.h"
#include "client/browser/frmbody.h"
#include "client/browser/messagelistpane.h"
#include "client/browser/replytreepane.h"
#include "client/core/application.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"

#include <QTimer>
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
    const int threadColumn =
        list == m_flvMessages->ListViewCtrl()
            ? list->ColumnHeaders().Item(QStringLiteral("ThreadId")).Index() - 1
            : -1;
    for (const int viewRow : list->selectedViewRows()) {
        const int row = list->rowOfViewIndex(list->model()->index(viewRow, 0));
        if (row < 0)
            continue;
        const rowlane::ListItem item(list, row);
        const QString key = item.Key();
        rows.append(WalkRow{key, qint32(browserdecisions::leadingNumber(key)), item.Tag().toInt(),
                            row + 1, threadColumn >= 0 ? item.SubItems(threadColumn) : QString()});
    }
    std::sort(rows.begin(), rows.end(),
              [](const WalkRow &a, const WalkRow &b) { return a.position > b.position; });
    return rows;
}

// Rows after a walk's row may have gone, those before it stay in place: the
// row is looked for at its place first, and by its key only when it moved.
bool frmBody::rowListed(rowlane::ListViewCtrl *list, const WalkRow &row)
{
    rowlane::ListItemCollection &items = list->ListItems();
    if (row.position <= items.Count() && items.Item(row.position).Key() == row.key)
        return true;
    return items.contains(row.key);
}

void frmBody::placeWalkRows(const QList<WalkRow> &rows)
{
    m_walkPlaces.clear();
    m_walkPlaces.reserve(rows.size());
    for (const WalkRow &row : rows)
        m_walkPlaces.insert(row.key, row.position);
}

// The row's message when the row is still listed and its tag still gives it.
std::shared_ptr<pendrel::Message> frmBody::messageOfRow(const WalkRow &row)
{
    if (!AppObj || !rowListed(m_flvMessages->ListViewCtrl(), row))
        return nullptr;
    std::shared_ptr<pendrel::Message> m = AppObj->Messages(row.tag);
    return m && m->MessageID() == row.id ? m : nullptr;
}

std::shared_ptr<pendrel::MessageThread> frmBody::threadOfRow(const WalkRow &row)
{
    if (!AppObj || !rowListed(m_flvThreads->ListViewCtrl(), row))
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

// An element already gone is not an error here. Inside a walk the rows go
// together once its changes are committed (takeOutWalkRows).
void frmBody::removeListRow(rowlane::ListViewCtrl *list, const QString &key)
{
    if (m_walking) {
        (list == LvThreads() ? m_walkGoneThreads : m_walkGoneMessages) << key;
        return;
    }
    rowlane::ListItemCollection &items = list->ListItems();
    const int place = m_walkPlaces.value(key);
    if (place > 0 && place <= items.Count() && items.Item(place).Key() == key) {
        items.Remove(place);
    } else if (items.contains(key)) {
        items.Remove(key);
    }
}

// Inside a walk the count is written once its rows are out and the bars laid out at its end.
void frmBody::listRowsChanged(rowlane::ListViewCtrl *list)
{
    if (!m_walking) {
        setCount(list->ListItems().Count());
        return;
    }
    m_countList = list;
    m_countPending = true;
}

// The rows a walk's committed changes took out, each list's at once.
void frmBody::takeOutWalkRows()
{
    for (auto [list, gone] : {std::pair{LvMessages(), &m_walkGoneMessages},
                              std::pair{LvThreads(), &m_walkGoneThreads}}) {
        if (gone->isEmpty())
            continue;
        list->ListItems().RemoveKeys(*gone);
        gone->clear();
    }
    if (!m_countPending || !m_countList)
        return;
    if (commandbar::Tool *t =
            findBandTool(mainBar(), QStringLiteral("StatusBar"), QStringLiteral("Count")))
        t->setCaption(browserdecisions::itemsCaption(m_countList->ListItems().Count()));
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
    // The row shown here is the one the preview follows from now on.
    m_messageList->setFollowed(row);
    DisplayMessageText(row.isNull() ? 0 : row.Tag().toInt());
}

void frmBody::replyTreeSelected()
{
    if (m_walking) {
        m_replyTreePending = true;
        return;
    }
    m_replyTreePending = false;
    m_replyTree->showSelected();
}

void frmBody::afterWalk()
{
    takeOutWalkRows();
    m_walkPlaces.clear();
    if (m_countPending) {
        m_countPending = false;
        m_countList = nullptr;
        mainBar().recalcLayout();
    }
    if (m_previewPending)
        previewSelected();
    if (m_replyTreePending)
        replyTreeSelected();
}

} // namespace browser
