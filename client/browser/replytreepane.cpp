#include "client/browser/replytreepane.h"

#include "client/browser/browsershared.h"
#include "client/browser/decisions/replytree.h"
#include "client/browser/decisions/selectioncollapse.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "controls/commandbar/band.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "controls/windowhook/windowhook.h"
#include "platform/style/colours.h"
#include "user/users.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

namespace browser {

ReplyTreePane::ReplyTreePane(QTreeWidget *tree, rowlane::ListViewCtrl *threads,
                             controls::ImageList &images,
                             std::shared_ptr<pendrel::MessageThread> &thread,
                             std::shared_ptr<pendrel::Message> &message, Window window)
    : m_tvMessages(tree), m_threads(threads), m_images(images), m_threadObj(thread),
      m_messageObj(message), m_window(std::move(window))
{
    // Idle until a click arms it; a second click starts the wait anew.
    m_tmrThreadMessagePopulate = new QTimer(this);
    m_tmrThreadMessagePopulate->setObjectName(QStringLiteral("tmrThreadMessagePopulate"));
    m_tmrThreadMessagePopulate->setSingleShot(true);
    m_tmrThreadMessagePopulate->setInterval(500);
    connect(m_tmrThreadMessagePopulate, &QTimer::timeout, this, [this] { fill(); });
    hook();
}

ReplyTreePane::~ReplyTreePane() = default;

void ReplyTreePane::hook()
{
    connect(m_tvMessages, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { nodeClick(node); });
    connect(m_tvMessages, &QTreeWidget::itemDoubleClicked, this, [this] { dblClick(); });
    // A node the keys highlight is chosen as a clicked one is; so is one that was
    // current before it was highlighted (the focus came to the tree).
    connect(m_tvMessages, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node && node->isSelected())
            nodeClick(node);
    });
    connect(m_tvMessages, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem *node = m_tvMessages->currentItem(); node && node->isSelected())
            nodeClick(node);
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
                        keyUp(key->key(), key->modifiers());
                } else if (event->type() == QEvent::MouseButtonPress) {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    if (mouse->button() == Qt::LeftButton)
                        m_replyTreeClick = mouse->position().toPoint();
                } else {
                    auto *mouse = static_cast<QMouseEvent *>(event);
                    mouseUp(mouse->button(), mouse->globalPosition().toPoint());
                }
            });
    m_replyTreeHook->setWindow(m_tvMessages);
}

void ReplyTreePane::fill()
{
    pendrel::trapped(QStringLiteral("Showing the conversation"), 0, [&] {
        m_tvMessages->clear();
        m_replyTreeMessages.clear();
        const rowlane::ListItem row = m_threads->SelectedItem();
        if (row.isNull() || !m_app)
            return 0;
        m_threadObj = m_app->Threads(row.Tag().toInt());
        if (!m_threadObj)
            return 0;
        m_threadObj->OpenMessages();
        QList<browserdecisions::ReplyMessage> messages;
        const qint32 n = m_threadObj->MessageCount();
        for (qint32 j = 1; j <= n; ++j)
            if (std::shared_ptr<pendrel::Message> m = m_threadObj->Messages(j)) {
                m_replyTreeMessages << m;
                messages << browserdecisions::ReplyMessage{m->MessageID(), m->ReferenceMessageID(),
                                                           m->From(), m->DatabaseTable(),
                                                           m->Color()};
            }
        QHash<QString, QTreeWidgetItem *> byKey;
        for (const browserdecisions::ReplyNode &node : browserdecisions::replyTree(messages)) {
            QTreeWidgetItem *parent = byKey.value(node.parentKey);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvMessages);
            item->setText(0, node.text);
            item->setData(0, KeyRole, node.key);
            item->setData(0, Qt::UserRole, node.tag);
            item->setForeground(0, platform::style::fromBgr(quint32(node.color)));
            if (const auto picture = m_images.ListImages(node.picture))
                item->setIcon(0, QIcon(*picture));
            byKey.insert(node.key, item);
        }
        m_tvMessages->expandAll();
        return 0;
    });
}

void ReplyTreePane::followClick(const rowlane::ListItem &row)
{
    m_followedThread = row.isNull() ? QString() : row.Key();
    m_tmrThreadMessagePopulate->start();
}

void ReplyTreePane::follow(const rowlane::ListItem &row)
{
    if (row.isNull() || row.Key().compare(m_followedThread, Qt::CaseInsensitive) == 0)
        return;
    m_followedThread = row.Key();
    m_tmrThreadMessagePopulate->start();
}

void ReplyTreePane::showSelected()
{
    const rowlane::ListItem row = m_threads->SelectedItem();
    m_tmrThreadMessagePopulate->stop();
    m_followedThread = row.isNull() ? QString() : row.Key();
    if (row.isNull())
        m_tvMessages->clear();
    else
        fill();
}

void ReplyTreePane::clear()
{
    m_tvMessages->clear();
    m_followedThread.clear();
}

QTreeWidgetItem *ReplyTreePane::selectedNode() const
{
    QTreeWidgetItem *node = m_tvMessages->currentItem();
    if (node && node->isSelected())
        return node;
    const QList<QTreeWidgetItem *> selected = m_tvMessages->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// A fresh copy of the node's message, read from the conversation's list: the
// copy the tree shows is never composed or changed.
std::shared_ptr<pendrel::Message> ReplyTreePane::message(QTreeWidgetItem *node) const
{
    if (!node || !m_threadObj)
        return nullptr;
    const qint32 id = qint32(browserdecisions::leadingNumber(node->data(0, KeyRole).toString()));
    const int tag = node->data(0, Qt::UserRole).toInt();
    if (std::shared_ptr<pendrel::Message> m = m_threadObj->Messages(tag); m && m->MessageID() == id)
        return m;
    // Positions of messages that could not be read are left out of the tags.
    const qint32 n = m_threadObj->MessageCount();
    for (qint32 j = 1; j <= n; ++j)
        if (std::shared_ptr<pendrel::Message> m = m_threadObj->Messages(j);
            m && m->MessageID() == id)
            return m;
    return nullptr;
}

void ReplyTreePane::nodeClick(QTreeWidgetItem *node)
{
    pendrel::trapped(QStringLiteral("Choosing a message of the conversation"), 0, [&] {
        if (!node)
            return 0;
        std::shared_ptr<pendrel::Message> m = message(node);
        if (!m || !m_app || !m_app->User)
            return 0;
        m_messageObj = m;
        m_window.enable(browserdecisions::flagsForMessage(*m_app->User, m->DatabaseTable(),
                                                          m->DeleteFlag(), m->ThreadStatus()));
        return 0;
    });
}

// For reply when the last chosen message came in, else for reading.
void ReplyTreePane::openChosen()
{
    m_window.open(m_messageObj && m_messageObj->DatabaseTable() == pendrel::dtcInbox
                      ? pendrel::atcReply
                      : pendrel::atcRead);
}

void ReplyTreePane::dblClick()
{
    pendrel::trapped(QStringLiteral("Opening a message of the conversation"), 0, [&] {
        QTreeWidgetItem *node = m_tvMessages->itemAt(m_replyTreeClick);
        if (!node)
            return 0;
        node->setExpanded(true);
        openChosen();
        return 0;
    });
}

void ReplyTreePane::keyUp(int KeyCode, Qt::KeyboardModifiers Shift)
{
    pendrel::trapped(QStringLiteral("Handling a key in the conversation"), 0, [&] {
        QTreeWidgetItem *node = m_tvMessages->currentItem();
        if (!node)
            return 0;
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            openChosen();
        } else if (KeyCode == Qt::Key_Delete) {
            // Only Shift deletes for good, in whatever folder: the key marks the mail.
            if (!m_window.walking() && m_app)
                m_window.deleteMessage(shiftAlone(Shift));
        }
        return 0;
    });
}

void ReplyTreePane::mouseUp(Qt::MouseButton Button, const QPoint &globalAt)
{
    if (Button != Qt::RightButton)
        return;
    pendrel::trapped(QStringLiteral("Opening the message menu"), 0, [&] {
        if (m_messageObj && m_app && m_app->User)
            m_window.enable(browserdecisions::flagsForMessage(
                *m_app->User, m_messageObj->DatabaseTable(), m_messageObj->DeleteFlag(),
                m_messageObj->ThreadStatus()));
        if (m_tvMessages->topLevelItemCount() > 0)
            if (commandbar::Band *band = findBand(m_window.bar(), QStringLiteral("RtclkMsgHeader")))
                band->popupMenu(globalAt);
        return 0;
    });
}

} // namespace browser
