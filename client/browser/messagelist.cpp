// The message list: its fill over the fetch as the rows arrive, the rows' look,
// sorting, and what the user does on it.
#include "client/browser/browserdrag.h"
#include "client/browser/core/commandenabling.h"
#include "client/browser/core/folderroute.h"
#include "client/browser/frmbody.h"
#include "client/browser/frmbodyparts.h"
#include "client/core/application.h"
#include "client/core/clienttrap.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "client/mainwindow/mdipendrel.h"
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
#include <QElapsedTimer>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <utility>

namespace browser {

namespace {

// The model's columns of the three pictures (0 is the row text).
constexpr int FlagColumn = 2;
constexpr int AttachmentColumn = 3;
// What the list shows before the event loop turns: more than a screen.
constexpr int FirstRows = 100;
// How long the rows that arrived are turned into list rows before the loop turns again.
constexpr int AppendSliceMs = 8;

bool is(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void frmBody::hookMessageList()
{
    rowlane::ListViewCtrl *list = LvMessages();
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

QVariant frmBody::messageRowLook(int row, int column, int role)
{
    if ((role != Qt::ForegroundRole && role != Qt::DecorationRole) || !m_rowReader)
        return {};
    const int position = LvMessages()->itemsModel()->tag(row).toInt();
    if (position < 1 || position > m_paintRows.rowsRead())
        return {};
    try {
        m_paintRows.setAbsolutePosition(position);
        const browsercore::MessageRowReader::Look look = m_rowReader->look(m_paintRows.current());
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

// A whole list's rows are let go on a worker thread: freeing a million rows
// would hold the window for a second. A list still being read keeps its cursor,
// which belongs to this thread, and is let go here.
void frmBody::retireRows()
{
    if (!m_messageRows.isOpen() || !m_messageRows.isWhole())
        return;
    auto old = std::make_shared<std::pair<criteria::Recordset, criteria::Recordset>>(
        std::exchange(m_messageRows, {}), std::exchange(m_paintRows, {}));
    QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
}

void frmBody::stopMessageFill()
{
    ++m_fillGeneration;
    m_appendQueued = false;
    if (m_messageRows.isOpen())
        m_messageRows.onRowsArrived({});
}

// The first rows at once, the rest as the fetch reads them, a slice at a time
// between turns of the event loop; the count once every row is in.
void frmBody::MessagePopulate()
{
    rowlane::ListViewCtrl *list = LvMessages();
    stopMessageFill();
    list->ListItems().Clear();
    m_messageObj.reset();
    m_lastClickedMessage.clear();
    m_messagesShown = 0;
    m_rowReader.reset();
    retireRows();
    m_messageRows = AppObj->MessageRows();
    m_paintRows = m_messageRows;
    if (m_messageRows.isOpen()) {
        m_messageRows.moveFirst();
        // Reading the first rows here makes them arrive before the list is shown.
        for (int i = 0; i < FirstRows && !m_messageRows.eof(); ++i)
            m_messageRows.moveNext();
    }
    appendArrivedMessages();
    const int generation = m_fillGeneration;
    if (m_messageRows.isOpen() && !m_messageRows.isWhole())
        m_messageRows.onRowsArrived([this, generation](int, bool) {
            if (generation == m_fillGeneration)
                queueAppend();
        });
    list->Refresh();
    DisplayMessageText(1);
}

// One append waits for the next turn of the event loop at a time, so the
// list's work per turn stays one slice whoever asks for it.
void frmBody::queueAppend()
{
    if (m_appendQueued)
        return;
    m_appendQueued = true;
    const int generation = m_fillGeneration;
    QTimer::singleShot(0, this, [this, generation] {
        // A later fill has its own.
        if (generation != m_fillGeneration)
            return;
        m_appendQueued = false;
        appendArrivedMessages();
    });
}

void frmBody::appendArrivedMessages()
{
    pendrel::trapped(QStringLiteral("Listing the mail"), 0, [&] {
        rowlane::ListViewCtrl *list = LvMessages();
        const int read = m_messageRows.isOpen() ? m_messageRows.rowsRead() : 0;
        QElapsedTimer clock;
        clock.start();
        QList<QStringList> rows;
        QStringList keys;
        const int from = m_messagesShown;
        int position = from;
        while (position < read && clock.elapsed() < AppendSliceMs) {
            const int stop = qMin(read, position + 256);
            for (; position < stop; ++position) {
                m_messageRows.setAbsolutePosition(position + 1);
                const platform::db::Row &row = m_messageRows.current();
                if (!m_rowReader)
                    m_rowReader.emplace(row);
                keys << m_rowReader->key(row);
                rows << m_rowReader->cells(row);
            }
        }
        if (!rows.isEmpty()) {
            rowlane::ListItemsModel *model = list->itemsModel();
            const int first = model->count();
            list->ListItems().AddRows(std::move(rows), keys, 0);
            for (int i = 0; i < position - from; ++i)
                model->setTag(first + i, from + i + 1);
            m_messagesShown = position;
        }
        if (m_messagesShown < read)
            queueAppend();
        // Until the fetch is whole the count is of the rows listed so far.
        if (!rows.isEmpty() || from == 0)
            setCount(m_messagesShown);
        m_fbMailOpen->setEnabled(m_messagesShown != 0);
        return 0;
    });
}

rowlane::ListItem frmBody::messageRowAt(const QPoint &at) const
{
    rowlane::ListViewCtrl *list = m_flvMessages->ListViewCtrl();
    const QModelIndex index = list->indexAt(at);
    return index.isValid() ? rowlane::ListItem(list, list->rowOfViewIndex(index))
                           : rowlane::ListItem();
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
