#pragma once

#include "contacts/contactdraft.h"
#include "contacts/windows/contactdialog.h"
#include "controls/menublock/block.h"

class QLineEdit;

namespace rowlane {
class ListViewCtrl;
}

namespace contavos {

// The group editor, `frmGroup` ("Group Properties"): the group's name, the
// contacts that may join on the left and its members on the right, moved
// across with ">>" and "<<". OK hands the name and the members' ids to
// `Contavo::GroupSave` and closes only when it saved.
class frmGroup : public ContactDialog
{
    Q_OBJECT
public:
    enum Button : int
    {
        Cmdforward,
        CmdBackward,
        CmdNew,
        CmdOK,
        CmdCancel
    };

    frmGroup(Contavo &book, const QString &sEditMode, const GroupDraft &group,
             const QList<ContactLine> &candidates, QWidget *parent = nullptr);
    ~frmGroup() override;

    // Both lists again from the database, for the group being edited (by its
    // id: the name box may hold a new name not yet saved).
    void GroupRefresh();

    QLineEdit *txtGroupname() const { return m_txtGroupname; }
    rowlane::ListViewCtrl *lstvwMembers() const { return m_candidates; }
    rowlane::ListViewCtrl *lstvwgroupmembers() const { return m_members; }

    void addMember();
    void removeMember();
    void newContact();
    void ok();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const GroupDraft &group, const QList<ContactLine> &candidates);

    QString m_mode;
    qint32 m_entryType;
    qint32 m_groupId;
    QLineEdit *m_txtGroupname = nullptr;
    rowlane::ListViewCtrl *m_candidates = nullptr;
    rowlane::ListViewCtrl *m_members = nullptr;
    hushpoint::Block m_block;
};

// The merge dialog, `frmMerge` ("Merge Customers"): contacts of the entry type
// that are in no merged set on the left, the contacts to merge on the right
// with one marked "Default". OK asks, then `Contavo::MergeSave`.
class frmMerge : public ContactDialog
{
    Q_OBJECT
public:
    enum Button : int
    {
        cmdforward,
        cmdbackward,
        cmdOk,
        cmdcancel
    };

    explicit frmMerge(Contavo &book, QWidget *parent = nullptr);
    ~frmMerge() override;

    void Populate();
    rowlane::ListViewCtrl *lstcustomer() const { return m_candidates; }
    rowlane::ListViewCtrl *lstmergecustomer() const { return m_merge; }

    void moveIn();
    void moveBack();
    void markDefault();
    void ok();

private:
    rowlane::ListViewCtrl *m_candidates = nullptr;
    rowlane::ListViewCtrl *m_merge = nullptr;
};

} // namespace contavos
