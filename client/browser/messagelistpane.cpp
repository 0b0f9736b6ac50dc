// The message list: its fill over the fetch as the rows arrive, the rows' look,
// sorting, and what the user does on it.
#include "client/browser/messagelistpane.h"

#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/browser/decisions/commandenabling.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/frmbody.h"
#include "client/browser/listfill.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatbutton/flatbutton.h"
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
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <utility>

namespace browser {

namespace {

// The model's columns of the three pictures (0 is the row text).
constexpr int FlagColumn = 2;
constexpr int AttachmentColumn = 3;

bool is(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

MessageListPane::MessageListPane(frmBody &body, Window window, QObject *parent)
    : QObject(parent), m_body(body), m_window(std::move(window))
{
    hook();
}

MessageListPane::~MessageListPane() = default;

void MessageListPane::hook()
{
    rowlane::ListViewCtrl *list = m_body.LvMessages();
    m_fill = std::make_unique<ListFill>(this, list);
    connect(&m_body.tmrDisplayMessageBody(), &QTimer::timeout, this, [this] { showFollowed(); });
    m_tmrSelectMessages = new QTimer(this);
    m_tmrSelectMessages->setObjectName(QStringLiteral("TmrSelectMessages"));
    m_tmrSelectMessages->setSingleShot(true);
    m_tmrSelectMessages->setInterval(100);
    connect(m_tmrSelectMessages, &QTimer::timeout, this, [this] {
        if (!m_messageDragPending)
            return;
        pendrel::trapped(QStringLiteral("Dragging mail"), 0, [&] {
            controls::ImageList &images = m_body.ImgList1();
            startDrag(m_body.flvMessages(), QStringLiteral("flvMessages"),
                      images.ListImages(QStringLiteral("UnAssigned")).value_or(QPixmap()),
                      images.ListImages(QStringLiteral("Users")).value_or(QPixmap()));
            m_messageDragPending = false;
            return 0;
        });
    });

    list->itemsModel()->setRowLook(
        [this](int row, int column, int role) { return rowLook(row, column, role); });
    connect(list, &rowlane::ListViewCtrl::ItemClick, this,
            [this, list](const rowlane::ListItem &item) {
                // A row a Ctrl+click took out of the selection is not the one read.
                const rowlane::ListItem selected = list->SelectedItem();
                follow(item.isNull() || item.Selected() || selected.isNull() ? item : selected);
            });
    // The keys, a right click and a drag over rows move the highlight without a click.
    const auto followSelected = [this, list] {
        if (!m_body.walking())
            follow(list->SelectedItem());
    };
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, followSelected);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelected);
    connect(m_body.flvMessages(), &rowlane::FListView::ColumnClick, this,
            [](pressel::FlatButton *header, bool *cancelSort) {
                // The picture columns never sort.
                if (header && (is(header->Tag(), "Priority") || is(header->Tag(), "Flag") ||
                               is(header->Tag(), "Attachment")))
                    *cancelSort = true;
            });
    connect(m_body.flvMessages(), &rowlane::FListView::MouseUp, this,
            [this](int, int Button, int, float, float) {
                if (Button == 2)
                    if (commandbar::Band *band =
                            findBand(m_window.mainBar(), QStringLiteral("RtclkColumns")))
                        band->popupMenu(QCursor::pos());
            });

    m_hook = std::make_unique<controls::WindowHook>(this);
    for (QEvent::Type t :
         {QEvent::FocusIn, QEvent::KeyRelease, QEvent::MouseButtonPress, QEvent::MouseMove,
          QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::Drop})
        m_hook->addMessage(t);
    connect(m_hook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *) {
                switch (event->type()) {
                case QEvent::FocusIn:
                    for (const char *name : {"miEDelete", "tbriDelete"})
                        if (commandbar::Tool *t = findTool(m_window.mainBar(), QLatin1String(name)))
                            t->setEnabled(true);
                    break;
                case QEvent::KeyRelease: {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        keyUp(key->key(), key->modifiers());
                    break;
                }
                case QEvent::MouseButtonPress: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseDown(mouse->button(), mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseMove: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseMove(mouse->buttons());
                    break;
                }
                case QEvent::MouseButtonRelease: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseUp(mouse->button(), mouse->globalPosition().toPoint());
                    break;
                }
                case QEvent::MouseButtonDblClick:
                    dblClick();
                    break;
                case QEvent::Drop:
                    m_messageDragPending = false;
                    break;
                default:
                    break;
                }
            });
    m_hook->setWindow(list);
}

void MessageListPane::follow(const rowlane::ListItem &row)
{
    if (row.isNull() || row.Key().compare(m_lastClickedMessage, Qt::CaseInsensitive) == 0)
        return;
    m_lastClickedMessage = row.Key();
    m_body.tmrDisplayMessageBody().start();
}

void MessageListPane::setFollowed(const rowlane::ListItem &row)
{
    m_body.tmrDisplayMessageBody().stop();
    m_lastClickedMessage = row.isNull() ? QString() : row.Key();
}

void MessageListPane::showFollowed()
{
    m_body.tmrDisplayMessageBody().stop();
    // A walk shows the selected row when it ends.
    if (m_body.walking()) {
        m_window.previewAfterWalk();
        return;
    }
    pendrel::trapped(QStringLiteral("Showing the message"), 0, [&] {
        rowlane::ListItemCollection &rows = m_body.LvMessages()->ListItems();
        // A row a command took out of the list meanwhile is not shown.
        if (!rows.contains(m_lastClickedMessage))
            return 0;
        const rowlane::ListItem row = rows.Item(m_lastClickedMessage);
        m_body.DisplayMessageText(row.isNull() ? 0 : row.Tag().toInt());
        return 0;
    });
}

QVariant MessageListPane::rowLook(int row, int column, int role)
{
    if ((role != Qt::ForegroundRole && role != Qt::DecorationRole) || !m_rowReader)
        return {};
    try {
        const platform::db::Row *fetched =
            m_fill->row(m_body.LvMessages()->itemsModel()->tag(row).toInt());
        if (!fetched)
            return {};
        const browserdecisions::MessageRowReader::Look look = m_rowReader->look(*fetched);
        if (role == Qt::ForegroundRole)
            return column == FlagColumn
                       ? QVariant()
                       : QVariant(QBrush(platform::style::fromBgr(quint32(look.colour))));
        const char *picture = column == FlagColumn && look.flag               ? "Flag"
                              : column == AttachmentColumn && look.attachment ? "Attachment"
                                                                              : nullptr;
        if (picture)
            if (const auto image = m_body.ImgList1().ListImages(QLatin1String(picture)))
                return QIcon(*image);
    } catch (const std::exception &) {
        // A row that cannot be read is painted plain.
    }
    return {};
}

// The first rows at once, the rest as the fetch reads them; the count of the rows
// listed, and so the whole count once every row is in.
void MessageListPane::populate()
{
    rowlane::ListViewCtrl *list = m_body.LvMessages();
    m_fill->stop();
    m_body.tmrDisplayMessageBody().stop();
    list->ListItems().Clear();
    m_lastClickedMessage.clear();
    m_rowReader.reset();
    m_fill->start(
        m_app->MessageRows(), QStringLiteral("Listing the mail"),
        [this](const platform::db::Row &row, QString &key, QStringList &cells) {
            if (!m_rowReader)
                m_rowReader.emplace(row);
            key = m_rowReader->key(row);
            cells = m_rowReader->cells(row);
        },
        [this](int listed) {
            m_window.setCount(listed);
            m_body.fbMailOpen()->setEnabled(listed != 0);
        });
    list->Refresh();
    m_body.DisplayMessageText(1);
}

void MessageListPane::stopFill()
{
    m_fill->stop();
}

int MessageListPane::listed() const
{
    return m_fill->listed();
}

bool MessageListPane::whole() const
{
    return m_fill->whole();
}

rowlane::ListItem MessageListPane::rowAt(const QPoint &at) const
{
    return m_body.flvMessages()->ListViewCtrl()->itemAt(at);
}

void MessageListPane::dblClick()
{
    pendrel::trapped(QStringLiteral("Opening the mail"), 0, [&] {
        if (rowAt(m_messageClick).isNull())
            return 0;
        m_body.ShowMessage(m_body.listOpenAction(), QString());
        return 0;
    });
}

void MessageListPane::keyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the mail list"), 0, [&] {
        if (m_body.LvMessages()->SelectedItem().isNull())
            return 0;
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter)
            m_body.ShowMessage(pendrel::atcReply, QString());
        else if (KeyCode == Qt::Key_Delete)
            m_body.DeleteMessages(shiftAlone(Shift));
        return 0;
    });
}

void MessageListPane::mouseDown(Qt::MouseButton Button, const QPoint &at)
{
    if (!m_body.LvMessages()->SelectedItem().isNull() && !rowAt(at).isNull())
        m_messageDragPending = true;
    if (Button == Qt::LeftButton)
        m_messageClick = at;
}

void MessageListPane::mouseMove(Qt::MouseButtons buttons)
{
    // Rows are dragged only onto the users.
    if ((buttons & Qt::LeftButton) && m_messageDragPending &&
        m_body.CurrentFolderSet().toUpper() == QLatin1String("USERS") &&
        !m_tmrSelectMessages->isActive())
        m_tmrSelectMessages->start();
}

void MessageListPane::mouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button == Qt::RightButton) {
        // The menu is for the row it was opened on: that row is shown before it opens.
        if (m_body.tmrDisplayMessageBody().isActive())
            showFollowed();
        pendrel::trapped(QStringLiteral("Opening the mail menu"), 0, [&] {
            const pendrel::Message *message = m_body.MessageObj();
            if (message && m_app && m_app->User) {
                browserdecisions::MessageFlags flags = browserdecisions::flagsForMessage(
                    *m_app->User, message->DatabaseTable(), message->DeleteFlag(),
                    message->ThreadStatus());
                m_window.enableMessageActions(flags);
            }
            if (m_body.LvMessages()->ListItems().Count() > 0)
                if (commandbar::Band *band =
                        findBand(m_window.mainBar(), QStringLiteral("RtclkMsgHeader")))
                    band->popupMenu(globalAt);
            return 0;
        });
    }
    m_messageDragPending = false;
}

} // namespace browser
