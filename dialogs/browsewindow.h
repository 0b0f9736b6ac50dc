#pragma once

#include "dialogs/dialogframe.h"
#include "dialogs/networkplaces.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pickwell {

// The folder browser, `frm_browse`: the drives with their folders and, last,
// "Network" with its domains, machines and shares. OK takes the selected
// folder or share into the library's browsed folder; OK on the network root,
// a domain or a machine (no folder) and the close box leave it empty.
class BrowseWindow : public QDialog
{
    Q_OBJECT
public:
    enum Kind
    {
        DriveNode = 1,
        FolderNode,
        NetworkNode,
        DomainNode,
        MachineNode,
        ShareNode
    };

    BrowseWindow();
    ~BrowseWindow() override;

    QTreeWidget *tree() const { return m_tree; }
    QPushButton *okButton() const { return m_ok; }
    static Kind kindOf(const QTreeWidgetItem *node);
    static QString pathOf(const QTreeWidgetItem *node);

    void ok();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDriveList();
    void collectNetworkNames();
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, Kind kind, const QString &text,
                             const QString &path);
    void addTreeItems(QTreeWidgetItem *node);
    void addRemoteList(QTreeWidgetItem *domain);
    void expanded(QTreeWidgetItem *node);
    void collapsed(QTreeWidgetItem *node);

    std::unique_ptr<DialogFrame> m_frame;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_ok = nullptr;
    NetworkPlaces m_network;
    bool m_listing = false;
};

} // namespace pickwell
