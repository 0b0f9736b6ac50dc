#pragma once

#include "controls/gradient/gradient.h"
#include "controls/menublock/block.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace dropkin {
class FlatCombo;
}
namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace contavos {

class Contavo;
class ContactSlices;
struct ContactRow;

// The address book's main window, `frmAddmain` ("Address Book"): the groups of
// one entry type in a tree, its contacts and then its groups (or one group's
// members) in a list, the entry-type drop-down, the search box, and the
// command bars (menu, toolbar, pop-up, status). Every read and write goes
// through `Contavo`; the window refills after a window it opened has closed.
class frmAddmain : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddmain(Contavo &book, QWidget *parent = nullptr);
    ~frmAddmain() override;

    // Fills tree and list for the entry type.
    void Populate();

    QTreeWidget *tvwcontacts() const { return m_tree; }
    rowlane::ListViewCtrl *lstvwMailAddress() const;
    QLineEdit *txtSearchname() const { return m_search; }
    dropkin::FlatCombo *cmbcontacttype() const { return m_type; }
    commandbar::CommandBar *ab() const { return m_bar; }
    bool groupView() const { return m_groupView; }
    // True while the rest of a long book is still coming into the list.
    bool filling() const;

    // The commands, as the tools run them.
    void runTool(const QString &name);
    void newContact();
    void newGroup();
    void exportContacts();
    void merge();
    void properties();
    void deleteEntry();
    void viewmerge();
    // The pop-up of a row, as a right click opens it; answers whether "popview" shows.
    bool preparePopup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBands();
    void setEntryToolsEnabled(bool enabled);
    void refill();
    void showCount(bool members);
    void showGroup(QTreeWidgetItem *node);
    void search(const QString &text);
    void groupRemoved(qint32 groupId);
    void afterLabelEdit(bool *cancel, QString *newText);
    void addContacts(const QList<ContactRow> &rows);
    // The groups follow the contacts, with their members in their tips.
    void addGroups();
    // Every command sees the whole list.
    void finishFill();

    ContactSlices *m_slices = nullptr;
    QList<QPair<qint32, QString>> m_groups;

    Contavo &m_book;
    commandbar::CommandBar *m_bar = nullptr;
    QTreeWidget *m_tree = nullptr;
    rowlane::FListView *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    dropkin::FlatCombo *m_type = nullptr;
    bool m_groupView = false;
    qint32 m_groupId = 0;
    bool m_filling = false;
    hushpoint::Block m_block;
    gradient::Gradient m_gradient;
};

} // namespace contavos
