#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace controls {
class ImageList;
}
namespace pendrel {
class Application;
}
namespace view {
class ViewCollection;
class ViewObject;
} // namespace view

namespace browser {

// The saved views of the views folder set: adding, editing, renaming in the
// tree, moving to the public views and deleting, each on a fresh view object
// whose events change the tree once the command's work is stored.
class SavedViews : public QObject
{
public:
    // `shownNode` is the window's node of the folder shown in the lists: it
    // follows a node that a change replaces and is cleared with a deleted one.
    SavedViews(QTreeWidget *tree, controls::ImageList &images, QTreeWidgetItem *&shownNode,
               QObject *parent = nullptr);
    ~SavedViews() override;

    void setApp(pendrel::Application *app) { m_app = app; }
    // Told the key of each deleted view, once its node is gone.
    void onViewDeleted(std::function<void(const QString &key)> deleted)
    {
        m_viewDeleted = std::move(deleted);
    }

    // `messages` is the list shown: the base object of a new or deleted view.
    void add(bool messages);
    void edit();
    void remove(bool messages);
    void move(bool messages);
    // F2 on a node: only the user's own public and private views are renamed.
    void startRename(QTreeWidgetItem *node);
    // Left behind by a tree that was emptied.
    void forgetRename() { m_labelEdit = nullptr; }
    view::ViewObject *view() const { return m_vwView.get(); }
    // The node of the tree with `key`, compared without case.
    QTreeWidgetItem *findNode(const QString &key) const;

private:
    // A view event as the view object raised it, handled once the command's
    // work is committed.
    struct ViewEvent
    {
        enum class Kind
        {
            Added,
            Modified,
            Deleted,
        };
        Kind kind;
        qint32 id;
        QString name;
        qint32 type;
    };
    void freshView();
    view::ViewCollection selectedViewEntry() const;
    bool loadOwnView(const view::ViewCollection &entry, const QString &refusal);
    void handleViewEvents();
    void vwView_afteradd(const ViewEvent &e);
    void vwView_aftermodify(const ViewEvent &e);
    void vwView_afterdelete(const ViewEvent &e);
    void refreshViewList();
    void addViewNode(const ViewEvent &e);
    void focusTree();
    void TvFolderList_AfterLabelEdit(QTreeWidgetItem *node);

    QTreeWidget *m_tvFolderList;
    controls::ImageList &m_images;
    QTreeWidgetItem *&m_folderNode;
    pendrel::Application *m_app = nullptr;
    std::function<void(const QString &key)> m_viewDeleted;
    std::shared_ptr<view::ViewObject> m_vwView;
    QList<ViewEvent> m_viewEvents;
    // The label a rename started from, so a refused one is put back.
    QTreeWidgetItem *m_labelEdit = nullptr;
    QString m_labelBefore;
};

} // namespace browser
