#pragma once

#include "client/browser/decisions/messagerows.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace browserdecisions {
struct MessageFlags;
}
namespace commandbar {
class CommandBar;
}
namespace controls {
class WindowHook;
}
namespace pendrel {
class Application;
}
namespace rowlane {
class ListItem;
}

namespace browser {

class frmBody;
class ListFill;

// The message list's fill over the fetch as the rows arrive, the rows' look, its
// sorting, the preview that follows the highlighted row, and what the user does on
// it: opening, the keys, the right-click menus and the drag of rows onto a user.
// The list itself, the preview and the commands belong to the browser window.
class MessageListPane : public QObject
{
public:
    // What the list needs of its window beside the window's public members.
    struct Window
    {
        std::function<commandbar::CommandBar &()> mainBar;
        // The row count in the status bar.
        std::function<void(qint32 count)> setCount;
        std::function<void(const browserdecisions::MessageFlags &flags)> enableMessageActions;
        // A walk shows the selected row in the preview when it ends.
        std::function<void()> previewAfterWalk;
    };

    MessageListPane(frmBody &body, Window window, QObject *parent = nullptr);
    ~MessageListPane() override;

    void setApp(pendrel::Application *app) { m_app = app; }
    // Lists the last fetch: the first rows at once, the rest as the fetch reads them.
    void populate();
    // No more of the fetch's rows are added.
    void stopFill();
    // Rows of the fetch listed so far.
    int listed() const;
    // Every row of the fetch is listed.
    bool whole() const;
    // The row the preview shows now is the one it follows from here on.
    void setFollowed(const rowlane::ListItem &row);

    void dblClick();
    void keyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void mouseDown(Qt::MouseButton Button, const QPoint &at);
    void mouseMove(Qt::MouseButtons buttons);
    void mouseUp(Qt::MouseButton Button, const QPoint &globalAt);
    QTimer &selectTimer() const { return *m_tmrSelectMessages; }

private:
    void hook();
    // The preview follows the highlighted row, however it became so, half a
    // second after it moved.
    void follow(const rowlane::ListItem &row);
    void showFollowed();
    QVariant rowLook(int row, int column, int role);
    rowlane::ListItem rowAt(const QPoint &at) const;

    frmBody &m_body;
    Window m_window;
    pendrel::Application *m_app = nullptr;
    QString m_lastClickedMessage;
    // The fill from the fetch, and what it reads the fetch's rows with.
    std::unique_ptr<ListFill> m_fill;
    std::optional<browserdecisions::MessageRowReader> m_rowReader;
    bool m_messageDragPending = false;
    QPoint m_messageClick;
    QTimer *m_tmrSelectMessages = nullptr;
    std::unique_ptr<controls::WindowHook> m_hook;
};

} // namespace browser
