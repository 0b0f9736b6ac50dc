// The thread list's and the reply tree's events: the keys, the right-click
// menus; the merge by drag is ThreadMerge's.
#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/browser/core/commandenabling.h"
#include "client/browser/frmbody.h"
#include "client/browser/listfill.h"
#include "client/browser/threadmerge.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "controls/windowhook/windowhook.h"
#include "platform/style/colours.h"
#include "user/users.h"

#include <QApplication>
#include <QBrush>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

namespace browser {

namespace {

bool shiftAlone(Qt::KeyboardModifiers m)
{
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

void enableDeleteTools(commandbar::CommandBar &ab)
{
    for (const char *name : {"miEDelete", "tbriDelete"})
        if (commandbar::Tool *t = findTool(ab, QLatin1String(name)))
            t->setEnabled(true);
}

} // namespace

void frmBody::hookThreadList()
{
    rowlane::ListViewCtrl *list = LvThreads();
    m_threadFill = std::make_unique<ListFill>(this, list);
    m_merge = new ThreadMerge(m_flvThreads, *m_images, this);
    m_merge->onMerged([this] { Populate(m_folderNode); });
    list->itemsModel()->setRowLook(
        [this](int row, int, int role) { return threadRowLook(row, role); });
    // Every click builds the tree anew, also on the row clicked before.
    connect(list, &rowlane::ListViewCtrl::ItemClick, this, [this](const rowlane::ListItem &item) {
        m_followedThread = item.isNull() ? QString() : item.Key();
        m_tmrThreadMessagePopulate->start();
    });
    // The keys, a right click and a drag over rows move the highlight without a click.
    const auto follow = [this] {
        if (!m_walking)
            followThreadRow();
    };
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, follow);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    list->viewport()->setAcceptDrops(true);
    connect(m_flvThreads, &rowlane::FListView::MouseUp, this,
            [this](int, int Button, int, float, float) {
                if (Button == 2)
                    if (commandbar::Band *band =
                            findBand(mainBar(), QStringLiteral("RtclkColumns")))
                        band->popupMenu(QCursor::pos());
            });

    m_threadHook = std::make_unique<controls::WindowHook>(this);
    for (QEvent::Type t :
         {QEvent::FocusIn, QEvent::KeyRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseMove, QEvent::MouseButtonRelease,
          QEvent::DragEnter, QEvent::DragMove, QEvent::DragLeave, QEvent::Drop})
        m_threadHook->addMessage(t);
    connect(m_threadHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *nodef) {
                switch (event->type()) {
                case QEvent::FocusIn:
                    enableDeleteTools(mainBar());
                    break;
                case QEvent::KeyRelease: {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        LvThreads_KeyUp(key->key(), key->modifiers());
                    break;
                }
                case QEvent::MouseButtonPress: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    LvThreads_MouseDown(mouse->button(), mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseButtonDblClick:
                    LvThreads_DblClick();
                    break;
                case QEvent::MouseMove:
                    LvThreads_MouseMove(static_cast<QMouseEvent *>(event)->buttons());
                    break;
                case QEvent::MouseButtonRelease: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    LvThreads_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
                    break;
                }
                case QEvent::DragEnter:
                case QEvent::DragMove: {
                    auto *drag = static_cast<QDragMoveEvent *>(event);
                    const QString source = dragSource(drag->mimeData());
                    // Entering takes every drag of the window; the moves decide.
                    if (LvThreads_DragOver(source, drag->position().toPoint()) ||
                        (event->type() == QEvent::DragEnter && !source.isEmpty())) {
                        drag->setDropAction(Qt::MoveAction);
                        drag->accept();
                    } else {
                        drag->ignore();
                    }
                    *nodef = true;
                    break;
                }
                case QEvent::DragLeave:
                    m_merge->dragLeave();
                    *nodef = true;
                    break;
                case QEvent::Drop: {
                    auto *drop = static_cast<QDropEvent *>(event);
                    drop->setDropAction(Qt::MoveAction);
                    drop->accept();
                    LvThreads_DragDrop(dragSource(drop->mimeData()), drop->position().toPoint());
                    *nodef = true;
                    break;
                }
                default:
                    break;
                }
            });
    m_threadHook->setWindow(list);
}

void frmBody::followThreadRow()
{
    const rowlane::ListItem row = LvThreads()->SelectedItem();
    if (row.isNull() || row.Key().compare(m_followedThread, Qt::CaseInsensitive) == 0)
        return;
    m_followedThread = row.Key();
    m_tmrThreadMessagePopulate->start();
}

QVariant frmBody::threadRowLook(int row, int role)
{
    rowlane::ListViewCtrl *list = m_flvThreads->ListViewCtrl();
    if (role == Qt::BackgroundRole && row == m_merge->dropRow())
        return list->palette().brush(QPalette::Highlight);
    if (role != Qt::ForegroundRole)
        return {};
    if (row == m_merge->dropRow())
        return list->palette().brush(QPalette::HighlightedText);
    if (!m_threadRowReader)
        return {};
    try {
        if (const platform::db::Row *fetched =
                m_threadFill->row(list->itemsModel()->tag(row).toInt()))
            return QBrush(platform::style::fromBgr(quint32(m_threadRowReader->colour(*fetched))));
    } catch (const std::exception &) {
        // A row that cannot be read is painted plain.
    }
    return {};
}

// One row a conversation, the first at once and the rest as the fetch reads them, so
// a long list never holds the window; no conversation object is made for a row
// until it is chosen.
void frmBody::ThreadPopulate()
{
    rowlane::ListViewCtrl *list = LvThreads();
    m_threadFill->stop();
    m_tmrThreadMessagePopulate->stop();
    list->ListItems().Clear();
    m_tvMessages->clear();
    m_followedThread.clear();
    m_merge->clearDropRow();
    m_threadRowReader.reset();
    m_threadFill->start(
        AppObj->ThreadRows(), QStringLiteral("Listing the conversations"),
        [this](const platform::db::Row &row, QString &key, QStringList &cells) {
            if (!m_threadRowReader)
                m_threadRowReader.emplace(row);
            key = m_threadRowReader->key(row);
            cells = m_threadRowReader->cells(row);
        },
        [this](int listed) { setCount(listed); });
    list->Refresh();
    if (!list->SelectedItem().isNull())
        ThreadMessagePopulate();
    DisplayMessageText(0);
}

int frmBody::threadsListed() const
{
    return m_threadFill->listed();
}

bool frmBody::threadListWhole() const
{
    return m_threadFill->whole();
}

void frmBody::LvThreads_DblClick()
{
    pendrel::trapped(QStringLiteral("Showing the history"), 0, [&] {
        ShowHistory();
        return 0;
    });
}

void frmBody::LvThreads_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the conversation list"), 0, [&] {
        if (KeyCode == Qt::Key_Delete && !LvThreads()->SelectedItem().isNull())
            DeleteThreads(shiftAlone(Shift));
        return 0;
    });
}

void frmBody::LvThreads_MouseDown(Qt::MouseButton, const QPoint &at)
{
    m_merge->press(at);
}

void frmBody::LvThreads_MouseMove(Qt::MouseButtons buttons)
{
    m_merge->move(buttons);
}

void frmBody::LvThreads_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button == Qt::RightButton) {
        // The menu is for the conversation it was opened on.
        if (m_tmrThreadMessagePopulate->isActive()) {
            m_tmrThreadMessagePopulate->stop();
            ThreadMessagePopulate();
        }
        pendrel::trapped(QStringLiteral("Opening the conversation menu"), 0, [&] {
            if (m_threadObj && AppObj && AppObj->User)
                enableMessageActions(browsercore::flagsForThread(
                    *AppObj->User, m_folderNode ? m_folderNode->data(0, KeyRole).toString() : "",
                    m_threadObj->Status()));
            if (LvThreads()->ListItems().Count() > 0)
                if (commandbar::Band *band =
                        findBand(mainBar(), QStringLiteral("RtclkThreadHeader")))
                    band->popupMenu(globalAt);
            return 0;
        });
    }
    m_merge->release();
}

QTimer &frmBody::TmrSelectThreads()
{
    return m_merge->timer();
}

int frmBody::threadDropHighlight() const
{
    return m_merge->dropRow();
}

void frmBody::beginThreadDrag(const QPoint &from)
{
    m_merge->begin(from);
}

bool frmBody::LvThreads_DragOver(const QString &source, const QPoint &to)
{
    return m_merge->dragOver(source, to);
}

void frmBody::LvThreads_DragDrop(const QString &source, const QPoint &to)
{
    m_merge->drop(source, to);
}

// ---------------------------------------------------------------- reply tree

void frmBody::hookReplyTree()
{
    connect(m_tvMessages, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { TvMessages_NodeClick(node); });
    connect(m_tvMessages, &QTreeWidget::itemDoubleClicked, this, [this] { TvMessages_DblClick(); });
    // A node the keys highlight is chosen as a clicked one is; so is one that was
    // current before it was highlighted (the focus came to the tree).
    connect(m_tvMessages, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node && node->isSelected())
            TvMessages_NodeClick(node);
    });
    connect(m_tvMessages, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem *node = m_tvMessages->currentItem(); node && node->isSelected())
            TvMessages_NodeClick(node);
    });
    m_replyTreeHook = std::make_unique<controls::WindowHook>(this);
    for (QEvent::Type t :
         {QEvent::KeyRelease, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        m_replyTreeHook->addMessage(t);
    connect(m_replyTreeHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *) {
                if (event->type() == QEvent::KeyRelease) {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        TvMessages_KeyUp(key->key(), key->modifiers());
                } else if (event->type() == QEvent::MouseButtonPress) {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    if (mouse->button() == Qt::LeftButton)
                        m_replyTreeClick = mouse->position().toPoint();
                } else {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    TvMessages_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
                }
            });
    m_replyTreeHook->setWindow(m_tvMessages);
}

void frmBody::TvMessages_NodeClick(QTreeWidgetItem *node)
{
    pendrel::trapped(QStringLiteral("Choosing a message of the conversation"), 0, [&] {
        if (!node)
            return 0;
        std::shared_ptr<pendrel::Message> m = replyTreeMessage(node);
        if (!m || !AppObj || !AppObj->User)
            return 0;
        m_messageObj = m;
        enableMessageActions(browsercore::flagsForMessage(*AppObj->User, m->DatabaseTable(),
                                                          m->DeleteFlag(), m->ThreadStatus()));
        return 0;
    });
}

void frmBody::TvMessages_DblClick()
{
    pendrel::trapped(QStringLiteral("Opening a message of the conversation"), 0, [&] {
        QTreeWidgetItem *node = m_tvMessages->itemAt(m_replyTreeClick);
        if (!node)
            return 0;
        node->setExpanded(true);
        ShowMessage(m_messageObj && m_messageObj->DatabaseTable() == pendrel::dtcInbox
                        ? pendrel::atcReply
                        : pendrel::atcRead,
                    QString());
        return 0;
    });
}

void frmBody::TvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the conversation"), 0, [&] {
        QTreeWidgetItem *node = m_tvMessages->currentItem();
        if (!node)
            return 0;
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            ShowMessage(m_messageObj && m_messageObj->DatabaseTable() == pendrel::dtcInbox
                            ? pendrel::atcReply
                            : pendrel::atcRead,
                        QString());
        } else if (KeyCode == Qt::Key_Delete) {
            // Only Shift deletes for good, in whatever folder: the key marks the mail.
            if (!m_walking && AppObj)
                deleteReplyTreeMessage(shiftAlone(Shift), QString());
        }
        return 0;
    });
}

void frmBody::TvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button != Qt::RightButton)
        return;
    pendrel::trapped(QStringLiteral("Opening the message menu"), 0, [&] {
        if (m_messageObj && AppObj && AppObj->User)
            enableMessageActions(browsercore::flagsForMessage(
                *AppObj->User, m_messageObj->DatabaseTable(), m_messageObj->DeleteFlag(),
                m_messageObj->ThreadStatus()));
        if (m_tvMessages->topLevelItemCount() > 0)
            if (commandbar::Band *band = findBand(mainBar(), QStringLiteral("RtclkMsgHeader")))
                band->popupMenu(globalAt);
        return 0;
    });
}

} // namespace browser
