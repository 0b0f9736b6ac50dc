// The message list: its fill over the fetch as the rows arrive, the rows' look,
// sorting, and what the user does on it.
#include "client/browser/browserdrag.h"
#include "client/browser/browsershared.h"
#include "client/browser/core/commandenabling.h"
#include "client/browser/core/folderroute.h"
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

void frmBody::hookMessageList()
{
    rowlane::ListViewCtrl *list = LvMessages();
    m_messageFill = std::make_unique<ListFill>(this, list);
    m_tmrSelectMessages = new QTimer(this);
    m_tmrSelectMessages->setObjectName(QStringLiteral("TmrSelectMessages"));
    m_tmrSelectMessages->setSingleShot(true);
    m_tmrSelectMessages->setInterval(100);
    connect(m_tmrSelectMessages, &QTimer::timeout, this, [this] {
        if (!m_messageDragPending)
            return;
        pendrel::trapped(QStringLiteral("Dragging mail"), 0, [&] {
            startDrag(m_flvMessages, QStringLiteral("flvMessages"),
                      m_images->ListImages(QStringLiteral("UnAssigned")).value_or(QPixmap()),
                      m_images->ListImages(QStringLiteral("Users")).value_or(QPixmap()));
            m_messageDragPending = false;
            return 0;
        });
    });

    list->itemsModel()->setRowLook(
        [this](int row, int column, int role) { return messageRowLook(row, column, role); });
    connect(list, &rowlane::ListViewCtrl::ItemClick, this,
            [this, list](const rowlane::ListItem &item) {
                // A row a Ctrl+click took out of the selection is not the one read.
                const rowlane::ListItem selected = list->SelectedItem();
                followMessageRow(item.isNull() || item.Selected() || selected.isNull() ? item
                                                                                       : selected);
            });
    // The keys, a right click and a drag over rows move the highlight without a click.
    const auto follow = [this, list] {
        if (!m_walking)
            followMessageRow(list->SelectedItem());
    };
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, follow);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    connect(m_flvMessages, &rowlane::FListView::ColumnClick, this,
            [](pressel::FlatButton *header, bool *cancelSort) {
                // The picture columns never sort.
                if (header && (is(header->Tag(), "Priority") || is(header->Tag(), "Flag") ||
                               is(header->Tag(), "Attachment")))
                    *cancelSort = true;
            });
    connect(m_flvMessages, &rowlane::FListView::MouseUp, this,
            [this](int, int Button, int, float, float) {
                if (Button == 2)
                    if (commandbar::Band *band =
                            findBand(mainBar(), QStringLiteral("RtclkColumns")))
                        band->popupMenu(QCursor::pos());
            });

    m_messageHook = std::make_unique<controls::WindowHook>(this);
    for (QEvent::Type t :
         {QEvent::FocusIn, QEvent::KeyRelease, QEvent::MouseButtonPress, QEvent::MouseMove,
          QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::Drop})
        m_messageHook->addMessage(t);
    connect(m_messageHook.get(), &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *) {
                switch (event->type()) {
                case QEvent::FocusIn:
                    for (const char *name : {"miEDelete", "tbriDelete"})
                        if (commandbar::Tool *t = findTool(mainBar(), QLatin1String(name)))
                            t->setEnabled(true);
                    break;
                case QEvent::KeyRelease: {
                    auto *key = static_cast<QKeyEvent *>(event);
                    if (!key->isAutoRepeat())
                        LvMessages_KeyUp(key->key(), key->modifiers());
                    break;
                }
                case QEvent::MouseButtonPress: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    LvMessages_MouseDown(mouse->button(), mouse->position().toPoint());
                    break;
                }
                case QEvent::MouseMove: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    LvMessages_MouseMove(mouse->buttons());
                    break;
                }
                case QEvent::MouseButtonRelease: {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    LvMessages_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
                    break;
                }
                case QEvent::MouseButtonDblClick:
                    LvMessages_DblClick();
                    break;
                case QEvent::Drop:
                    m_messageDragPending = false;
                    break;
                default:
                    break;
                }
            });
    m_messageHook->setWindow(list);
}

void frmBody::followMessageRow(const rowlane::ListItem &row)
{
    if (row.isNull() || row.Key().compare(m_lastClickedMessage, Qt::CaseInsensitive) == 0)
        return;
    m_lastClickedMessage = row.Key();
    m_tmrDisplayMessageBody->start();
}

void frmBody::showFollowedMessage()
{
    m_tmrDisplayMessageBody->stop();
    // A walk shows the selected row when it ends.
    if (m_walking) {
        m_previewPending = true;
        return;
    }
    pendrel::trapped(QStringLiteral("Showing the message"), 0, [&] {
        // A row a command took out of the list meanwhile is not shown.
        if (!LvMessages()->ListItems().contains(m_lastClickedMessage))
            return 0;
        const rowlane::ListItem row = LvMessages()->ListItems().Item(m_lastClickedMessage);
        DisplayMessageText(row.isNull() ? 0 : row.Tag().toInt());
        return 0;
    });
}

QVariant frmBody::messageRowLook(int row, int column, int role)
{
    if ((role != Qt::ForegroundRole && role != Qt::DecorationRole) || !m_rowReader)
        return {};
    try {
        const platform::db::Row *fetched =
            m_messageFill->row(LvMessages()->itemsModel()->tag(row).toInt());
        if (!fetched)
            return {};
        const browsercore::MessageRowReader::Look look = m_rowReader->look(*fetched);
        if (role == Qt::ForegroundRole)
            return column == FlagColumn
                       ? QVariant()
                       : QVariant(QBrush(platform::style::fromBgr(quint32(look.colour))));
        const char *picture = column == FlagColumn && look.flag               ? "Flag"
                              : column == AttachmentColumn && look.attachment ? "Attachment"
                                                                              : nullptr;
        if (picture)
            if (const auto image = m_images->ListImages(QLatin1String(picture)))
                return QIcon(*image);
    } catch (const std::exception &) {
        // A row that cannot be read is painted plain.
    }
    return {};
}

// The first rows at once, the rest as the fetch reads them; the count of the rows
// listed, and so the whole count once every row is in.
void frmBody::MessagePopulate()
{
    rowlane::ListViewCtrl *list = LvMessages();
    m_messageFill->stop();
    m_tmrDisplayMessageBody->stop();
    list->ListItems().Clear();
    m_messageObj.reset();
    m_lastClickedMessage.clear();
    m_rowReader.reset();
    m_messageFill->start(
        AppObj->MessageRows(), QStringLiteral("Listing the mail"),
        [this](const platform::db::Row &row, QString &key, QStringList &cells) {
            if (!m_rowReader)
                m_rowReader.emplace(row);
            key = m_rowReader->key(row);
            cells = m_rowReader->cells(row);
        },
        [this](int listed) {
            setCount(listed);
            m_fbMailOpen->setEnabled(listed != 0);
        });
    list->Refresh();
    DisplayMessageText(1);
}

int frmBody::messagesListed() const
{
    return m_messageFill->listed();
}

bool frmBody::listWhole() const
{
    return m_messageFill->whole();
}

void frmBody::stopListFills()
{
    m_messageFill->stop();
    m_threadFill->stop();
}

rowlane::ListItem frmBody::messageRowAt(const QPoint &at) const
{
    return m_flvMessages->ListViewCtrl()->itemAt(at);
}

void frmBody::LvMessages_DblClick()
{
    pendrel::trapped(QStringLiteral("Opening the mail"), 0, [&] {
        if (messageRowAt(m_messageClick).isNull())
            return 0;
        ShowMessage(listOpenAction(), QString());
        return 0;
    });
}

void frmBody::LvMessages_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the mail list"), 0, [&] {
        if (LvMessages()->SelectedItem().isNull())
            return 0;
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter)
            ShowMessage(pendrel::atcReply, QString());
        else if (KeyCode == Qt::Key_Delete)
            DeleteMessages((Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                           Qt::ShiftModifier);
        return 0;
    });
}

void frmBody::LvMessages_MouseDown(Qt::MouseButton Button, const QPoint &at)
{
    if (!LvMessages()->SelectedItem().isNull() && !messageRowAt(at).isNull())
        m_messageDragPending = true;
    if (Button == Qt::LeftButton)
        m_messageClick = at;
}

void frmBody::LvMessages_MouseMove(Qt::MouseButtons buttons)
{
    // Rows are dragged only onto the users.
    if ((buttons & Qt::LeftButton) && m_messageDragPending &&
        m_folderSet.toUpper() == QLatin1String("USERS") && !m_tmrSelectMessages->isActive())
        m_tmrSelectMessages->start();
}

void frmBody::LvMessages_MouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button == Qt::RightButton) {
        // The menu is for the row it was opened on: that row is shown before it opens.
        if (m_tmrDisplayMessageBody->isActive())
            showFollowedMessage();
        pendrel::trapped(QStringLiteral("Opening the mail menu"), 0, [&] {
            if (m_messageObj && AppObj && AppObj->User) {
                browsercore::MessageFlags flags = browsercore::flagsForMessage(
                    *AppObj->User, m_messageObj->DatabaseTable(), m_messageObj->DeleteFlag(),
                    m_messageObj->ThreadStatus());
                enableMessageActions(flags);
            }
            if (LvMessages()->ListItems().Count() > 0)
                if (commandbar::Band *band = findBand(mainBar(), QStringLiteral("RtclkMsgHeader")))
                    band->popupMenu(globalAt);
            return 0;
        });
    }
    m_messageDragPending = false;
}

} // namespace browser
