#pragma once

#include "contacts/contactdraft.h"
#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>

class QLineEdit;

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane
namespace pressel {
class FlatButton;
}

namespace contavos {

class Contavo;
class RowPopup;

// The group editor, `frmGroup` ("Group Properties"): the group's name, the
// contacts that may join on the left and its members on the right, moved
// across with ">>" and "<<". OK hands the name and the members' ids to
// `Contavo::GroupSave` and closes only when it saved.
class frmGroup : public QDialog
{
    Q_OBJECT
public:
    frmGroup(Contavo &book, const QString &sEditMode, const GroupDraft &group,
             const QList<ContactLine> &candidates, QWidget *parent = nullptr);
    ~frmGroup() override;

    // Both lists again from the database, for the group named in the name box.
    void GroupRefresh();

    QLineEdit *txtGroupname() const { return m_txtGroupname; }
    rowlane::ListViewCtrl *lstvwMembers() const;
    rowlane::ListViewCtrl *lstvwgroupmembers() const;
    pressel::FlatButton *Cmdforward() const { return m_cmdForward; }
    pressel::FlatButton *CmdBackward() const { return m_cmdBackward; }
    pressel::FlatButton *CmdNew() const { return m_cmdNew; }
    pressel::FlatButton *CmdOK() const { return m_cmdOk; }
    pressel::FlatButton *CmdCancel() const { return m_cmdCancel; }

    void addMember();
    void removeMember();
    void newContact();
    void ok();
    // The pop-up bands' tools, by name.
    void runTool(const QString &name);
    RowPopup *popup() const { return m_popup; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const GroupDraft &group, const QList<ContactLine> &candidates);

    Contavo &m_book;
    QString m_mode;
    qint32 m_entryType;
    pickwell::DialogFrame m_frame;
    QLineEdit *m_txtGroupname = nullptr;
    rowlane::FListView *m_candidates = nullptr;
    rowlane::FListView *m_members = nullptr;
    pressel::FlatButton *m_cmdForward = nullptr;
    pressel::FlatButton *m_cmdBackward = nullptr;
    pressel::FlatButton *m_cmdNew = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    RowPopup *m_popup = nullptr;
    hushpoint::Block m_block;
};

// The merge dialog, `frmMerge` ("Merge Customers"): contacts of the entry type
// that are in no merged set on the left, the contacts to merge on the right
// with one marked "Default". OK asks, then `Contavo::MergeSave`.
class frmMerge : public QDialog
{
    Q_OBJECT
public:
    explicit frmMerge(Contavo &book, QWidget *parent = nullptr);
    ~frmMerge() override;

    void Populate();
    rowlane::ListViewCtrl *lstcustomer() const;
    rowlane::ListViewCtrl *lstmergecustomer() const;
    pressel::FlatButton *cmdforward() const { return m_cmdForward; }
    pressel::FlatButton *cmdbackward() const { return m_cmdBackward; }
    pressel::FlatButton *cmdOk() const { return m_cmdOk; }
    pressel::FlatButton *cmdcancel() const { return m_cmdCancel; }

    void moveIn();
    void moveBack();
    void markDefault();
    void ok();
    RowPopup *popup() const { return m_popup; }

private:
    Contavo &m_book;
    pickwell::DialogFrame m_frame;
    rowlane::FListView *m_candidates = nullptr;
    rowlane::FListView *m_merge = nullptr;
    pressel::FlatButton *m_cmdForward = nullptr;
    pressel::FlatButton *m_cmdBackward = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    RowPopup *m_popup = nullptr;
};

} // namespace contavos
