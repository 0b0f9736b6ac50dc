#include "client/browser/threadlistpane.h"

#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/browser/listfill.h"
#include "client/browser/replytreepane.h"
#include "client/browser/threadmerge.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/messagethread.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/windowhook/windowhook.h"
#include "platform/style/colours.h"
#include "user/users.h"

#include <QBrush>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidgetItem>

namespace browser {

namespace {

void enableDeleteTools(commandbar::CommandBar &ab)
{
    for (const char *name : {"miEDelete", "tbriDelete"})
        if (commandbar::Tool *t = findTool(ab, QLatin1String(name)))
            t->setEnabled(true);
}

} // namespace

ThreadListPane::ThreadListPane(rowlane::FListView *list, controls::ImageList &images,
                               ReplyTreePane &replies,
                               const std::shared_ptr<pendrel::MessageThread> &thread,
                               QTreeWidgetItem *const &folderNode, Window window)
    : m_flvThreads(list), m_replies(replies), m_threadObj(thread), m_folderNode(folderNode),
      m_window(std::move(window))
{
    m_threadFill = std::make_unique<ListFill>(this, list->ListViewCtrl());
    m_merge = new ThreadMerge(list, images, this);
    m_merge->onMerged([this] { m_window.merged(); });
    hook();
}

// The list outlives the pane for a moment of the window's teardown: it paints plain then.
ThreadListPane::~ThreadListPane()
{
    m_flvThreads->ListViewCtrl()->itemsModel()->setRowLook({});
}

void ThreadListPane::setApp(pendrel::Application *app)
{
    m_app = app;
    m_merge->setApp(app);
}

void ThreadListPane::hook()
{
    rowlane::ListViewCtrl *list = m_flvThreads->ListViewCtrl();
    list->itemsModel()->setRowLook([this](int row, int, int role) { return rowLook(row, role); });
    connect(list, &rowlane::ListViewCtrl::ItemClick, this,
            [this](const rowlane::ListItem &item) { m_replies.followClick(item); });
    // The keys, a right click and a drag over rows move the highlight without a click.
    const auto follow = [this, list] {
        if (!m_window.walking())
            m_replies.follow(list->SelectedItem());
    };
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, follow);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    list->viewport()->setAcceptDrops(true);
    connect(m_flvThreads, &rowlane::FListView::MouseUp, this,
            [this](int, int Button, int, float, float) {
                if (Button == 2)
                    if (commandbar::Band *band =
                            findBand(m_window.bar(), QStringLiteral("RtclkColumns")))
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
                    enableDeleteTools(m_window.bar());
                    break;
                case QEvent::KeyRelease: {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        keyUp(key->key(), key->modifiers());
                    break;
                }
                case QEvent::MouseButtonPress: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseDown(mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseButtonDblClick:
                    dblClick();
                    break;
                case QEvent::MouseMove:
                    mouseMove(static_cast<QMouseEvent *>(event)->buttons());
                    break;
                case QEvent::MouseButtonRelease: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseUp(mouse->button(), mouse->globalPosition().toPoint());
                    break;
                }
                case QEvent::DragEnter:
                case QEvent::DragMove: {
                    auto *drag = static_cast<QDragMoveEvent *>(event);
                    const QString source = dragSource(drag->mimeData());
                    // Entering takes every drag of the window; the moves decide.
                    if (m_merge->dragOver(source, drag->position().toPoint()) ||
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
                    m_merge->drop(dragSource(drop->mimeData()), drop->position().toPoint());
                    *nodef = true;
                    break;
                }
                default:
                    break;
                }
            });
    m_threadHook->setWindow(list);
}

QVariant ThreadListPane::rowLook(int row, int role)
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
void ThreadListPane::fill()
{
    rowlane::ListViewCtrl *list = m_flvThreads->ListViewCtrl();
    m_threadFill->stop();
    m_replies.timer().stop();
    list->ListItems().Clear();
    m_replies.clear();
    m_merge->clearDropRow();
    m_threadRowReader.reset();
    m_threadFill->start(
        m_app->ThreadRows(), QStringLiteral("Listing the conversations"),
        [this](const platform::db::Row &row, QString &key, QStringList &cells) {
            if (!m_threadRowReader)
                m_threadRowReader.emplace(row);
            key = m_threadRowReader->key(row);
            cells = m_threadRowReader->cells(row);
        },
        [this](int listed) { m_window.listed(listed); });
    list->Refresh();
    if (!list->SelectedItem().isNull())
        m_replies.fill();
}

void ThreadListPane::stopFill()
{
    m_threadFill->stop();
}

int ThreadListPane::listed() const
{
    return m_threadFill->listed();
}

bool ThreadListPane::whole() const
{
    return m_threadFill->whole();
}

void ThreadListPane::dblClick()
{
    pendrel::trapped(QStringLiteral("Showing the history"), 0, [&] {
        m_window.history();
        return 0;
    });
}

void ThreadListPane::keyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the conversation list"), 0, [&] {
        if (KeyCode == Qt::Key_Delete && !m_flvThreads->ListViewCtrl()->SelectedItem().isNull())
            m_window.deleteThreads(shiftAlone(Shift));
        return 0;
    });
}

void ThreadListPane::mouseDown(const QPoint &at)
{
    m_merge->press(at);
}

void ThreadListPane::mouseMove(Qt::MouseButtons buttons)
{
    m_merge->move(buttons);
}

void ThreadListPane::mouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button == Qt::RightButton) {
        // The menu is for the conversation it was opened on.
        if (m_replies.timer().isActive()) {
            m_replies.timer().stop();
            m_replies.fill();
        }
        pendrel::trapped(QStringLiteral("Opening the conversation menu"), 0, [&] {
            if (m_threadObj && m_app && m_app->User)
                m_window.enable(browserdecisions::flagsForThread(
                    *m_app->User, m_folderNode ? m_folderNode->data(0, KeyRole).toString() : "",
                    m_threadObj->Status()));
            if (m_flvThreads->ListViewCtrl()->ListItems().Count() > 0)
                if (commandbar::Band *band =
                        findBand(m_window.bar(), QStringLiteral("RtclkThreadHeader")))
                    band->popupMenu(globalAt);
            return 0;
        });
    }
    m_merge->release();
}

} // namespace browser
