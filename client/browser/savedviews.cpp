#include "client/browser/savedviews.h"

#include "client/browser/browsershared.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "controls/imagelist/imagelist.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "user/users.h"
#include "views/view/viewobject.h"

#include <QAbstractItemDelegate>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>

namespace browser {

namespace {

void tellUser(const QString &message)
{
    pickwell::dialogs().showdialog(message, QString(), pickwell::PendrelOkOnly,
                                   pickwell::PendrelExclamation);
}

} // namespace

SavedViews::SavedViews(QTreeWidget *tree, controls::ImageList &images, QTreeWidgetItem *&shownNode,
                       QObject *parent)
    : QObject(parent), m_tvFolderList(tree), m_images(images), m_folderNode(shownNode)
{
    // The rename is completed once the editor has let go of the node.
    connect(m_tvFolderList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && item == m_labelEdit)
            QMetaObject::invokeMethod(
                this, [this, item] { TvFolderList_AfterLabelEdit(item); }, Qt::QueuedConnection);
    });
    connect(m_tvFolderList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (m_labelEdit) {
            const QSignalBlocker quiet(m_tvFolderList);
            m_labelEdit->setFlags(m_labelEdit->flags() & ~Qt::ItemIsEditable);
        }
    });
}

SavedViews::~SavedViews() = default;

// Every command works on a fresh view object; its events are kept and
// handled once the command's work is stored.
void SavedViews::freshView()
{
    m_vwView.reset();
    m_viewEvents.clear();
    m_vwView = std::make_shared<view::ViewObject>();
    view::ViewObject *v = m_vwView.get();
    const auto keep = [this, v](ViewEvent::Kind kind) {
        m_viewEvents.append(ViewEvent{kind, v->ID(), v->Name(), v->ViewType()});
    };
    connect(v, &view::ViewObject::afteradd, this, [keep] { keep(ViewEvent::Kind::Added); });
    connect(v, &view::ViewObject::aftermodify, this, [keep] { keep(ViewEvent::Kind::Modified); });
    connect(v, &view::ViewObject::afterdelete, this, [keep] { keep(ViewEvent::Kind::Deleted); });
    v->Connect(pendrel::client().ClientConnection);
}

view::ViewCollection SavedViews::selectedViewEntry() const
{
    QTreeWidgetItem *node = m_tvFolderList->currentItem();
    const std::optional<view::ViewCollection> entry =
        node ? m_app->ViewCollection.Item(node->data(0, KeyRole).toString()) : std::nullopt;
    if (!entry)
        throw platform::ComError(35601, QStringLiteral("Browser"),
                                 QStringLiteral("The selected folder is not a saved view"));
    return *entry;
}

// Loads the view the node shows and makes sure it is still that view and the
// current user's own; otherwise says why nothing is done.
bool SavedViews::loadOwnView(const view::ViewCollection &entry, const QString &refusal)
{
    const qint32 me = m_app->User->userid;
    view::ViewObject &v = *m_vwView;
    v.setDirection(view::vdNone);
    v.setName(entry.Name());
    v.setOwnerID(me);
    v.setUserID(QString::number(me));
    if (!v.Refresh(view::vmEditView))
        return false;
    if (v.ID() != entry.ID()) {
        tellUser(QStringLiteral("The view \"%1\" no longer exists: nothing was changed.")
                     .arg(entry.Name()));
        return false;
    }
    if (v.OwnerID() != me || v.ViewType() < 0) {
        tellUser(refusal.arg(entry.Name()));
        return false;
    }
    return true;
}

void SavedViews::focusTree()
{
    if (m_tvFolderList->isVisible())
        m_tvFolderList->setFocus();
}

void SavedViews::add(bool messages)
{
    pendrel::trapped(QStringLiteral("Adding a view"), 0, [&] {
        freshView();
        m_vwView->setDirection(view::vdNone);
        m_vwView->setBaseObject(messages ? QStringLiteral("Messages") : QStringLiteral("Threads"));
        m_vwView->setOwnerID(m_app->User->userid);
        m_vwView->setUserID(QString::number(m_app->User->userid));
        m_vwView->Show();
        handleViewEvents();
        m_vwView->DisConnect();
        focusTree();
        return 0;
    });
}

void SavedViews::edit()
{
    pendrel::trapped(QStringLiteral("Editing the view"), 0, [&] {
        freshView();
        if (loadOwnView(selectedViewEntry(),
                        QStringLiteral("The view \"%1\" belongs to another user and cannot be "
                                       "edited."))) {
            m_vwView->Show();
            handleViewEvents();
        }
        m_vwView->DisConnect();
        focusTree();
        return 0;
    });
}

void SavedViews::remove(bool messages)
{
    pendrel::trapped(QStringLiteral("Deleting the view"), 0, [&] {
        freshView();
        const view::ViewCollection entry = selectedViewEntry();
        if (pickwell::dialogs().showdialog(text(1030), QString(), pickwell::PendrelYesNo,
                                           pickwell::PendrelCritical) == pickwell::AnswerYes) {
            m_vwView->setBaseObject(messages ? QStringLiteral("Messages")
                                             : QStringLiteral("Threads"));
            if (loadOwnView(entry, QStringLiteral("The view \"%1\" belongs to another user: "
                                                  "nothing was deleted."))) {
                try {
                    m_vwView->DeleteInTransaction();
                } catch (...) {
                    m_viewEvents.clear();
                    throw;
                }
                handleViewEvents();
            }
        }
        m_vwView->DisConnect();
        focusTree();
        return 0;
    });
}

void SavedViews::startRename(QTreeWidgetItem *node)
{
    pendrel::trapped(QStringLiteral("Renaming the view"), 0, [&] {
        if (!node || !node->parent())
            return 0;
        const QString parent = node->parent()->data(0, KeyRole).toString().toUpper();
        if (parent != QLatin1String("PUBLIC") && parent != QLatin1String("PRIVATE"))
            return 0;
        const std::optional<view::ViewCollection> entry =
            m_app->ViewCollection.Item(node->data(0, KeyRole).toString());
        if (!entry || entry->ViewType() == -1)
            return 0;
        {
            // A change of flags is reported as a change of the node too.
            const QSignalBlocker quiet(m_tvFolderList);
            node->setFlags(node->flags() | Qt::ItemIsEditable);
        }
        m_labelEdit = node;
        m_labelBefore = node->text(0);
        m_tvFolderList->setCurrentItem(node);
        m_tvFolderList->editItem(node, 0);
        return 0;
    });
}

void SavedViews::TvFolderList_AfterLabelEdit(QTreeWidgetItem *node)
{
    if (node != m_labelEdit)
        return;
    m_labelEdit = nullptr;
    const QString newText = node->text(0);
    const QString before = m_labelBefore;
    const QString key = node->data(0, KeyRole).toString();
    const auto keepLabel = [&] {
        if (QTreeWidgetItem *n = findNode(key)) {
            const QSignalBlocker quiet(m_tvFolderList);
            n->setText(0, before);
        }
    };
    if (newText == before)
        return;
    pendrel::trapped(QStringLiteral("Renaming the view"), 0, [&] {
        freshView();
        const std::optional<view::ViewCollection> entry = m_app->ViewCollection.Item(key);
        if (!entry) {
            keepLabel();
            return 0;
        }
        if (!loadOwnView(*entry, QStringLiteral("The view \"%1\" belongs to another user: it "
                                                "was not renamed."))) {
            keepLabel();
        } else {
            m_vwView->setName(newText);
            if (m_vwView->Save()) {
                handleViewEvents();
            } else {
                keepLabel();
                tellUser(QStringLiteral("The view \"%1\" was not renamed.").arg(before));
            }
        }
        m_vwView->DisConnect();
        focusTree();
        return 0;
    });
    // A failure above leaves the label as it was too.
    if (QTreeWidgetItem *n = findNode(key); n && m_app->ViewCollection.Item(key) &&
                                            n->text(0) != m_app->ViewCollection.Item(key)->Name())
        keepLabel();
}

void SavedViews::move(bool messages)
{
    pendrel::trapped(QStringLiteral("Moving the view"), 0, [&] {
        freshView();
        const view::ViewCollection entry = selectedViewEntry();
        m_vwView->setBaseObject(messages ? QStringLiteral("Messages") : QStringLiteral("Threads"));
        if (loadOwnView(entry, QStringLiteral("The view \"%1\" belongs to another user: it was "
                                              "not moved."))) {
            m_vwView->setViewType(1);
            if (m_vwView->Save())
                handleViewEvents();
            else
                tellUser(QStringLiteral("The view \"%1\" was not moved.").arg(entry.Name()));
        }
        m_vwView->DisConnect();
        focusTree();
        return 0;
    });
}

void SavedViews::handleViewEvents()
{
    const QList<ViewEvent> events = std::exchange(m_viewEvents, {});
    if (events.isEmpty())
        return;
    for (const ViewEvent &e : events) {
        switch (e.kind) {
        case ViewEvent::Kind::Added:
            vwView_afteradd(e);
            break;
        case ViewEvent::Kind::Modified:
            vwView_aftermodify(e);
            break;
        case ViewEvent::Kind::Deleted:
            vwView_afterdelete(e);
            break;
        }
    }
    refreshViewList();
}

QTreeWidgetItem *SavedViews::findNode(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_tvFolderList); *it; ++it)
        if ((*it)->data(0, KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

// A node under "Public" or "Private", last of its parent; none while the
// tree shows another folder set.
void SavedViews::addViewNode(const ViewEvent &e)
{
    if (e.type != 0 && e.type != 1)
        return;
    const QString rootKey = e.type == 1 ? QStringLiteral("Public") : QStringLiteral("Private");
    QTreeWidgetItem *root = findNode(rootKey);
    if (!root || root->parent())
        return;
    const QSignalBlocker quiet(m_tvFolderList);
    auto *node = new QTreeWidgetItem(root);
    node->setText(0, e.name);
    node->setData(0, KeyRole, view::ViewCollection::keyOf(e.id));
    if (const auto picture = m_images.ListImages(rootKey))
        node->setIcon(0, QIcon(*picture));
}

void SavedViews::vwView_afteradd(const ViewEvent &e)
{
    addViewNode(e);
}

void SavedViews::vwView_aftermodify(const ViewEvent &e)
{
    if (e.type != 0 && e.type != 1)
        return;
    QTreeWidgetItem *node = findNode(view::ViewCollection::keyOf(e.id));
    if (!node)
        return;
    const bool shown = node == m_folderNode;
    if (node == m_labelEdit)
        m_labelEdit = nullptr;
    {
        const QSignalBlocker quiet(m_tvFolderList);
        delete node;
    }
    addViewNode(e);
    if (shown)
        m_folderNode = findNode(view::ViewCollection::keyOf(e.id));
}

void SavedViews::vwView_afterdelete(const ViewEvent &e)
{
    const QString key = view::ViewCollection::keyOf(e.id);
    if (QTreeWidgetItem *node = findNode(key)) {
        if (node == m_folderNode)
            m_folderNode = nullptr;
        if (node == m_labelEdit)
            m_labelEdit = nullptr;
        delete node;
    }
    if (m_viewDeleted)
        m_viewDeleted(key);
}

void SavedViews::refreshViewList()
{
    view::ViewObject &v = *m_vwView;
    v.setBaseObject(QStringLiteral("Messages"));
    v.setDirection(view::vdInbox);
    v.setName(view::ViewObject::SysView);
    v.setOwnerID(m_app->User->userid);
    if (v.Refresh(view::vmEditView) && v.ViewCollection())
        m_app->ViewCollection = *v.ViewCollection();
}

} // namespace browser
