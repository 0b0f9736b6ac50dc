#pragma once

#include "client/browser/decisions/commandenabling.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/decisions/foldersets.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace pendrel {
class Application;
}

namespace browser {

class frmBody;
class ReportsFrame;

// The folder set the tree shows and the folder whose contents the lists show:
// the rebuild of the tree with one set, the folder bar that switches sets, a
// node's click and the opening of a folder into the window's lists.
class FolderPane : public QObject
{
public:
    // What the pane needs of the window beyond its public members: opening a
    // folder fills and empties the window's lists and sets its tools.
    struct Window
    {
        std::function<commandbar::CommandBar &()> mainBar;
        // The row count in the status bar.
        std::function<void(qint32 count)> setCount;
        std::function<void(const browserdecisions::MessageFlags &flags)> enableMessageActions;
        std::function<void(const QList<browserdecisions::ToolState> &states)> applyStates;
        // Empties the tree's neighbours: the lists, the reply tree and the preview.
        std::function<void()> clearPanes;
        // Both lists stop taking the fetch's rows.
        std::function<void()> stopListFills;
        std::function<void()> populateMessages;
        std::function<void()> populateThreads;
        // The graph tools of the report bar.
        std::function<void(bool enabled)> enableReportBar;
        std::function<ReportsFrame &()> reports;
        // The saved view's node with `key`, or null.
        std::function<QTreeWidgetItem *(const QString &key)> viewNode;
    };

    FolderPane(frmBody &body, Window window);

    void setApp(pendrel::Application *app) { m_app = app; }
    // "Views", "Users" or "Reports".
    const QString &set() const { return m_folderSet; }
    void setSet(const QString &set) { m_folderSet = set; }
    // The node whose contents the lists show, or null. Saved views keep it on
    // a node that a change replaces and clear it with a deleted one.
    QTreeWidgetItem *node() const { return m_folderNode; }
    QTreeWidgetItem *&shownNode() { return m_folderNode; }
    // Whether `key`, without case, is the folder opened last, which a rebuild
    // of the set opens again until it is forgotten.
    bool opened(const QString &key) const;
    void forgetOpened() { m_folderNodeKey.clear(); }
    // Empties the tree; no node is shown any more.
    void clearTree();

    void PopulateViews();
    void PopulateUsers();
    void PopulateReports();
    void Populate(QTreeWidgetItem *node);
    void RefreshOutbox();
    void folderBarClick(commandbar::Tool *tool);

private:
    void checkFolderBar(const QString &pressed);
    void fillTree(const browserdecisions::FolderSet &set);
    void reopen(const browserdecisions::FolderSet &set, bool open);
    browserdecisions::NodeRef nodeRef(QTreeWidgetItem *node) const;
    // A click on a node: the status text and menus, or the graph it stands for.
    void setDesc(QTreeWidgetItem *node);

    frmBody &m_body;
    Window m_window;
    QTreeWidget *m_tvFolderList;
    pendrel::Application *m_app = nullptr;
    QString m_folderSet;
    QTreeWidgetItem *m_folderNode = nullptr;
    QString m_folderNodeKey;
};

} // namespace browser
