#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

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
}

namespace browser {

class frmBody;

// The folder tree's keys, mouse buttons and drags: the commands a key or the
// right button starts, the drag of a private view, and the drop highlight that
// follows a drag from the window. What a command does is the window's.
class FolderTree : public QObject
{
public:
    // `bar` gives the main window's bar, which is built after the browser window.
    FolderTree(frmBody &body, std::function<commandbar::CommandBar &()> bar);
    ~FolderTree() override;

    void setApp(pendrel::Application *app) { m_app = app; }

    void keyUp(int KeyCode);
    void doubleClick();
    void mouseDown(Qt::MouseButton Button, const QPoint &at);
    void mouseMove(Qt::MouseButtons buttons, const QPoint &at);
    void mouseUp(Qt::MouseButton Button, const QPoint &globalAt);
    // Whether a drag from the control named `source` may drop at `at`.
    bool dragOver(const QString &source, const QPoint &at);
    void dragDrop(const QString &source, const QPoint &at);
    QTreeWidgetItem *dropHighlight() const { return m_dropHighlight; }
    // Left behind by a tree that was emptied.
    void forgetHighlight() { m_dropHighlight = nullptr; }

private:
    void setDropHighlight(QTreeWidgetItem *node);
    bool assignableTo(QTreeWidgetItem *node) const;

    frmBody &m_body;
    std::function<commandbar::CommandBar &()> m_bar;
    QTreeWidget *m_tvFolderList;
    controls::ImageList &m_images;
    pendrel::Application *m_app = nullptr;
    std::unique_ptr<controls::WindowHook> m_treeHook;
    // The last press was on a saved view under "Private", which may be dragged.
    bool m_privateViewPressed = false;
    QPoint m_treeMouse;
    QTreeWidgetItem *m_dropHighlight = nullptr;
};

} // namespace browser
