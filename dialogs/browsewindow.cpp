#include "dialogs/browsewindow.h"

#include "dialogs/dialogstate.h"
#include "dialogs/drivelist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace pickwell {

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int PathRole = Qt::UserRole + 1;
constexpr int ListedRole = Qt::UserRole + 2; // its sub-folders are in the tree

const QString NetworkText = QStringLiteral("Network");

QIcon icon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

BrowseWindow::BrowseWindow()
{
    m_frame = std::make_unique<DialogFrame>(this, QSize(3660, 4575));
    setWindowTitle(QStringLiteral("Quorvel Browse for Folder"));
    m_tree = new QTreeWidget;
    m_frame->place(m_tree, {60, 60, 3555, 3975});
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->installEventFilter(this);
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_frame->place(m_ok, {1350, 4140, 1095, 345});
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &BrowseWindow::ok);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &BrowseWindow::expanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &BrowseWindow::collapsed);

    dialogState().browsedFolder.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showDriveList();
    collectNetworkNames();
    QApplication::restoreOverrideCursor();
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
}

BrowseWindow::~BrowseWindow() = default;

BrowseWindow::Kind BrowseWindow::kindOf(const QTreeWidgetItem *node)
{
    return Kind(node->data(0, KindRole).toInt());
}

QString BrowseWindow::pathOf(const QTreeWidgetItem *node)
{
    return node->data(0, PathRole).toString();
}

QTreeWidgetItem *BrowseWindow::addNode(QTreeWidgetItem *parent, Kind kind, const QString &text,
                                       const QString &path)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, text);
    node->setData(0, KindRole, int(kind));
    node->setData(0, PathRole, path);
    switch (kind) {
    case DriveNode:
        node->setIcon(0, icon(QStyle::SP_DriveHDIcon));
        break;
    case FolderNode:
    case ShareNode:
        node->setIcon(0, icon(QStyle::SP_DirClosedIcon));
        break;
    case NetworkNode:
        node->setIcon(0, icon(QStyle::SP_DriveNetIcon));
        break;
    case DomainNode:
        node->setIcon(0, icon(QStyle::SP_DirLinkIcon));
        break;
    case MachineNode:
        node->setIcon(0, icon(QStyle::SP_ComputerIcon));
        break;
    }
    return node;
}

void BrowseWindow::showDriveList()
{
    for (const Drive &d : driveList()) {
        if (d.kind != Drive::Fixed)
            continue;
        addTreeItems(addNode(nullptr, DriveNode, d.path, d.path));
    }
}

void BrowseWindow::addTreeItems(QTreeWidgetItem *node)
{
    if (node->data(0, ListedRole).toBool())
        return;
    node->setData(0, ListedRole, true);
    const QDir dir(pathOf(node));
    // A folder that cannot be read simply shows no sub-folders.
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : folders)
        addNode(node, FolderNode, f.fileName(), f.absoluteFilePath());
}

void BrowseWindow::collectNetworkNames()
{
    m_listing = true;
    m_network.walk();
    QTreeWidgetItem *root = addNode(nullptr, NetworkNode, NetworkText, QString());
    for (const QString &domain : m_network.domains()) {
        QTreeWidgetItem *d = addNode(root, DomainNode, domain, QString());
        for (const QString &machine : m_network.machines(domain))
            addNode(d, MachineNode, machine, QString());
    }
    m_listing = false;
}

void BrowseWindow::addRemoteList(QTreeWidgetItem *domain)
{
    if (domain->data(0, ListedRole).toBool())
        return;
    domain->setData(0, ListedRole, true);
    for (int i = 0; i < domain->childCount(); ++i) {
        QTreeWidgetItem *machine = domain->child(i);
        for (const NetPlace &p : m_network.shares(domain->text(0), machine->text(0)))
            addNode(machine, ShareNode, p.share, p.path);
        machine->setData(0, ListedRole, true);
    }
}

void BrowseWindow::expanded(QTreeWidgetItem *node)
{
    if (m_listing)
        return;
    m_listing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (kindOf(node)) {
    case DomainNode:
        addRemoteList(node);
        break;
    case MachineNode:
        for (int i = 0; i < node->childCount(); ++i)
            addTreeItems(node->child(i));
        break;
    case NetworkNode:
        break;
    case FolderNode:
    case ShareNode:
        node->setIcon(0, icon(QStyle::SP_DirOpenIcon));
        [[fallthrough]];
    case DriveNode:
        // One level ahead, so that each child shows whether it can be opened.
        for (int i = 0; i < node->childCount(); ++i)
            addTreeItems(node->child(i));
        break;
    }
    QApplication::restoreOverrideCursor();
    m_listing = false;
}

void BrowseWindow::collapsed(QTreeWidgetItem *node)
{
    if (kindOf(node) == FolderNode || kindOf(node) == ShareNode)
        node->setIcon(0, icon(QStyle::SP_DirClosedIcon));
}

void BrowseWindow::ok()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (node && selected.contains(node)) {
        switch (kindOf(node)) {
        case DriveNode:
        case FolderNode:
        case ShareNode:
            dialogState().browsedFolder = QDir::cleanPath(pathOf(node));
            break;
        default:
            // The network root, a domain or a machine stands for no folder.
            dialogState().browsedFolder.clear();
            break;
        }
    }
    accept();
}

bool BrowseWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::FocusIn) {
        // A node is chosen only by the user's own click or keys in the tree.
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
    if (watched == m_ok && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space) {
            ok();
            return true;
        }
        // Only Space and a click act on OK.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pickwell
