#pragma once

#include "client/browser/decisions/commandenabling.h"
#include "client/browser/decisions/messagerows.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
class MessageThread;
} // namespace pendrel
namespace rowlane {
class FListView;
}

namespace browser {

class ListFill;
class ReplyTreePane;
class ThreadMerge;

// The thread list: one row a conversation, listed as the fetch reads it and
// painted in the conversation's colour; its keys, double click and menus, and
// the reply tree below following its highlight. The merge by drag is
// ThreadMerge's.
class ThreadListPane : public QObject
{
public:
    // What the list asks of the window around it.
    struct Window
    {
        std::function<commandbar::CommandBar &()> bar;
        std::function<void(const browserdecisions::MessageFlags &)> enable;
        // The count caption, as the fill lists rows.
        std::function<void(int listed)> listed;
        // After a stored merge, so the lists can follow it.
        std::function<void()> merged;
        std::function<void()> history;
        std::function<void(bool permanent)> deleteThreads;
        std::function<bool()> walking;
    };

    // `thread` is the window's current conversation and `folderNode` the node
    // of the folder the list shows, both read for the conversation menu.
    ThreadListPane(rowlane::FListView *list, controls::ImageList &images, ReplyTreePane &replies,
                   const std::shared_ptr<pendrel::MessageThread> &thread,
                   QTreeWidgetItem *const &folderNode, Window window);
    ~ThreadListPane() override;

    void setApp(pendrel::Application *app);
    // Lists the last fetch's conversations and builds the tree of the highlighted one.
    void fill();
    // No more rows are added; the list keeps those it has.
    void stopFill();
    // Rows of the fetch listed so far; the rest follow as the fetch reads them.
    int listed() const;
    // Every row of the fetch is listed.
    bool whole() const;
    ThreadMerge &merge() const { return *m_merge; }

    void dblClick();
    void keyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void mouseDown(const QPoint &at);
    void mouseMove(Qt::MouseButtons buttons);
    void mouseUp(Qt::MouseButton Button, const QPoint &globalAt);

private:
    void hook();
    QVariant rowLook(int row, int role);

    rowlane::FListView *m_flvThreads;
    ReplyTreePane &m_replies;
    const std::shared_ptr<pendrel::MessageThread> &m_threadObj;
    QTreeWidgetItem *const &m_folderNode;
    Window m_window;
    pendrel::Application *m_app = nullptr;
    // The fill from the fetch, and what it reads the rows with.
    std::unique_ptr<ListFill> m_threadFill;
    std::optional<browserdecisions::ThreadRowReader> m_threadRowReader;
    ThreadMerge *m_merge = nullptr;
    std::unique_ptr<controls::WindowHook> m_threadHook;
};

} // namespace browser
