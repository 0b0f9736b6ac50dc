#pragma once

#include "client/browser/decisions/commandenabling.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace commandbar {
class CommandBar;
}
namespace controls {
class ImageList;
class WindowHook;
} // namespace controls
namespace pendrel {
class Application;
class Message;
class MessageThread;
} // namespace pendrel
namespace rowlane {
class ListItem;
class ListViewCtrl;
} // namespace rowlane

namespace browser {

// The reply tree under the thread list: the messages of the highlighted
// conversation, each reply under the message it answers, built half a second
// after the highlight moved; its keys, double click and menu.
class ReplyTreePane : public QObject
{
public:
    // What the tree asks of the window around it.
    struct Window
    {
        std::function<commandbar::CommandBar &()> bar;
        std::function<void(const browserdecisions::MessageFlags &)> enable;
        // Opens the chosen message for `action`, without a text ahead of it.
        std::function<void(qint32 action)> open;
        // Deletes the selected message after the question; Shift alone deletes for good.
        std::function<void(bool permanent)> deleteMessage;
        std::function<bool()> walking;
    };

    // `thread` and `message` are the window's current conversation and
    // message: the build sets the one, a chosen node the other.
    ReplyTreePane(QTreeWidget *tree, rowlane::ListViewCtrl *threads, controls::ImageList &images,
                  std::shared_ptr<pendrel::MessageThread> &thread,
                  std::shared_ptr<pendrel::Message> &message, Window window);
    ~ReplyTreePane() override;

    void setApp(pendrel::Application *app) { m_app = app; }
    QTimer &timer() const { return *m_tmrThreadMessagePopulate; }

    // Builds the tree of the thread list's highlighted conversation.
    void fill();
    // Every click builds the tree anew, also on the row clicked before.
    void followClick(const rowlane::ListItem &row);
    // A highlight moved by the keys, a right click or a drag, not by a click.
    void follow(const rowlane::ListItem &row);
    // The tree of the list's highlighted conversation, now.
    void showSelected();
    // Empties the tree and forgets the conversation followed.
    void clear();

    QTreeWidgetItem *selectedNode() const;
    std::shared_ptr<pendrel::Message> message(QTreeWidgetItem *node) const;

    void nodeClick(QTreeWidgetItem *node);
    void dblClick();
    void keyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void mouseUp(Qt::MouseButton Button, const QPoint &globalAt);

private:
    void hook();
    void openChosen();

    QTreeWidget *m_tvMessages;
    rowlane::ListViewCtrl *m_threads;
    controls::ImageList &m_images;
    std::shared_ptr<pendrel::MessageThread> &m_threadObj;
    std::shared_ptr<pendrel::Message> &m_messageObj;
    Window m_window;
    pendrel::Application *m_app = nullptr;
    QTimer *m_tmrThreadMessagePopulate = nullptr;
    QString m_followedThread;
    QList<std::shared_ptr<pendrel::Message>> m_replyTreeMessages;
    QPoint m_replyTreeClick;
    std::unique_ptr<controls::WindowHook> m_replyTreeHook;
};

} // namespace browser
