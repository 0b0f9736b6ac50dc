#include "client/browser/folderpane.h"

#include "client/browser/browsershared.h"
#include "client/browser/frmbody.h"
#include "client/browser/reportsframe.h"
#include "client/browser/savedviews.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/dialogs/frmcomment.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QHash>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace browser {

namespace {

// The node at a 1-based position in the order the nodes were added.
QTreeWidgetItem *nodeAt(QTreeWidget *tree, int position)
{
    int i = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (++i == position)
            return *it;
    return nullptr;
}

} // namespace

FolderPane::FolderPane(frmBody &body, Window window)
    : QObject(&body), m_body(body), m_window(std::move(window)), m_tvFolderList(body.TvFolderList())
{
    connect(m_tvFolderList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { setDesc(item); });
}

bool FolderPane::opened(const QString &key) const
{
    return m_folderNodeKey.compare(key, Qt::CaseInsensitive) == 0;
}

void FolderPane::clearTree()
{
    m_tvFolderList->clear();
    m_folderNode = nullptr;
}

void FolderPane::checkFolderBar(const QString &pressed)
{
    for (const char *name : {"tViews", "tUsers", "tReports"})
        m_body.folderBar().tool(QLatin1String(name))->setChecked(pressed == QLatin1String(name));
}

void FolderPane::fillTree(const browserdecisions::FolderSet &set)
{
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const browserdecisions::FolderNode &node : set) {
        QTreeWidgetItem *parent = node.parent.isEmpty() ? nullptr : byKey.value(node.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvFolderList);
        item->setText(0, node.text);
        item->setData(0, KeyRole, node.key);
        if (const auto picture = m_body.ImgList1().ListImages(node.picture))
            item->setIcon(0, QIcon(*picture));
        if (!node.key.isEmpty())
            byKey.insert(node.key, item);
        item->setExpanded(node.expanded);
    }
}

void FolderPane::reopen(const browserdecisions::FolderSet &set, bool open)
{
    const QString key = browserdecisions::reopenKey(set, m_folderNodeKey);
    // By key: the tree's own order is not the folder set's.
    QTreeWidgetItem *node = key.isEmpty() ? nullptr : m_window.viewNode(key);
    if (!open || !node) {
        // Nothing is opened: the emptied lists say so, not the folder shown before.
        m_window.setCount(0);
        if (m_app && m_app->User)
            m_body.lblFolderList()->setText(m_app->User->LoginName);
        return;
    }
    if (m_tvFolderList->isVisible())
        m_tvFolderList->setFocus();
    m_tvFolderList->setCurrentItem(node);
    Populate(node);
    setDesc(node);
    node->setExpanded(true);
}

void FolderPane::PopulateViews()
{
    pendrel::trapped(QStringLiteral("Listing the views"), 0, [&] {
        checkFolderBar(QStringLiteral("tViews"));
        m_window.clearPanes();
        const browserdecisions::FolderSet set = browserdecisions::viewsSet(
            m_app->User->LoginName, m_app->User->userid, m_app->ViewCollection);
        fillTree(set);
        reopen(set, browserdecisions::hasSavedViews(m_app->ViewCollection));
        return 0;
    });
}

void FolderPane::PopulateUsers()
{
    pendrel::trapped(QStringLiteral("Listing the users"), 0, [&] {
        checkFolderBar(QStringLiteral("tUsers"));
        m_window.clearPanes();
        const user::UserList empty;
        const user::UserList &users = m_app->UserCollection ? *m_app->UserCollection : empty;
        const browserdecisions::FolderSet set =
            browserdecisions::usersSet(m_app->User->LoginName, users);
        fillTree(set);
        reopen(set, true);
        return 0;
    });
}

void FolderPane::PopulateReports()
{
    pendrel::trapped(QStringLiteral("Listing the graphs"), 0, [&] {
        if (commandbar::Band *reports =
                findBand(m_window.mainBar(), QStringLiteral("tbrReportBar")))
            reports->setVisible(true);
        if (commandbar::Tool *entry = findTool(m_window.mainBar(), text(275)))
            entry->setChecked(true);
        checkFolderBar(QStringLiteral("tReports"));
        m_window.applyStates(browserdecisions::advancedMenuStates(false));
        m_window.clearPanes();
        m_body.fraMessages()->hide();
        m_body.fraThreads()->hide();
        m_window.reports().show();
        fillTree(browserdecisions::reportsSet(m_window.reports().graphNames()));
        // The first graph is drawn as if its node were clicked.
        if (QTreeWidgetItem *first = nodeAt(m_tvFolderList, 2)) {
            m_tvFolderList->setCurrentItem(first);
            setDesc(first);
        }
        m_body.lblFolderList()->setText(QStringLiteral("Reports"));
        return 0;
    });
}

browserdecisions::NodeRef FolderPane::nodeRef(QTreeWidgetItem *node) const
{
    return browserdecisions::NodeRef{node->data(0, KeyRole).toString(), node->text(0),
                                     node->parent() ? node->parent()->data(0, KeyRole).toString()
                                                    : QString()};
}

void FolderPane::Populate(QTreeWidgetItem *node)
{
    pendrel::trapped(QStringLiteral("Opening the folder"), 0, [&] {
        if (!node || !m_app || !m_app->User)
            return 0;
        const browserdecisions::RouteContext context{m_folderSet, m_body.MessageChoosen(),
                                                     m_app->User->LoginName, m_app->User->userid,
                                                     m_app->User->UCollection.get()};
        const browserdecisions::FolderRoute route =
            browserdecisions::routeOf(nodeRef(node), context);
        if (route.kind == browserdecisions::FolderRoute::Kind::NotFetched)
            return 0;
        m_window.enableMessageActions(browserdecisions::MessageFlags{});
        const browserdecisions::FetchOutcome outcome = browserdecisions::runRoute(*m_app, route);
        m_body.lblFolderList()->setText(route.label);
        if (outcome == browserdecisions::FetchOutcome::Failed) {
            // Never the rows of the previous fetch under the new label.
            m_window.stopListFills();
            m_body.LvMessages()->ListItems().Clear();
            m_body.LvThreads()->ListItems().Clear();
            m_body.TvMessages()->clear();
            m_window.setCount(0);
        } else if (m_body.MessageChoosen()) {
            m_window.populateMessages();
        } else {
            m_window.populateThreads();
        }
        m_folderNode = node;
        m_folderNodeKey = node->data(0, KeyRole).toString();
        return 0;
    });
}

void FolderPane::RefreshOutbox()
{
    if (m_folderNode && m_folderSet.compare(QLatin1String("Views"), Qt::CaseInsensitive) == 0 &&
        m_folderNode->data(0, KeyRole)
                .toString()
                .compare(QLatin1String("Outbox"), Qt::CaseInsensitive) == 0)
        Populate(m_folderNode);
}

void FolderPane::folderBarClick(commandbar::Tool *tool)
{
    pendrel::trapped(QStringLiteral("Switching the folder set"), 0, [&] {
        // The comment is of a conversation the new set does not show.
        if (clientdialogs::frmComment *comment = m_body.commentWindow())
            comment->close();
        m_window.enableMessageActions(browserdecisions::MessageFlags{});
        m_folderNode = nullptr;
        m_folderNodeKey.clear();
        const QString name = tool ? tool->name() : QString();
        if (name == QLatin1String("tViews")) {
            m_folderSet = browserdecisions::ViewsSet;
            m_body.setMessageChoosen(m_body.MessageChoosen());
        } else if (name == QLatin1String("tUsers")) {
            m_folderSet = browserdecisions::UsersSet;
            m_body.setMessageChoosen(m_body.MessageChoosen());
        } else if (name == QLatin1String("tReports")) {
            m_folderSet = browserdecisions::ReportsSet;
            m_body.setColumns(false);
            PopulateReports();
        }
        m_window.enableReportBar(name == QLatin1String("tReports"));
        return 0;
    });
}

void FolderPane::setDesc(QTreeWidgetItem *node)
{
    if (!node || !m_app || !m_app->User)
        return;
    if (m_folderSet == browserdecisions::ReportsSet) {
        m_window.reports().plotGraph(m_tvFolderList, node);
        return;
    }
    static const QStringList rootKeys = {QStringLiteral("Users"), QStringLiteral("Private"),
                                         QStringLiteral("Public"), QStringLiteral("System")};
    if (m_folderSet.compare(browserdecisions::UsersSet, Qt::CaseInsensitive) == 0 &&
        !rootKeys.contains(node->data(0, KeyRole).toString()))
        m_body.EnableDisableUsersMenu();
    const browserdecisions::RouteContext context{
        m_folderSet, m_body.MessageChoosen(), m_app->User->LoginName, m_app->User->userid, nullptr};
    const std::optional<QString> desc =
        browserdecisions::nodeDescription(nodeRef(node), context, m_app->ViewCollection);
    if (!desc)
        return;
    if (commandbar::Tool *t =
            findBandTool(m_window.mainBar(), QStringLiteral("StatusBar"), QStringLiteral("Desc"))) {
        t->setEnabled(true);
        t->setCaption(*desc);
    }
    m_window.mainBar().refresh();
}

} // namespace browser
