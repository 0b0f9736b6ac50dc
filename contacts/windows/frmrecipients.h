#pragma once

#include "contacts/recipientresolution.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
#include <optional>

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

// The recipient picker, `fRmRecipients` ("Select Recipients"): the contacts
// and groups of the entry type on the left, the To, Cc and Bcc recipients on
// the right. OK answers the three lists as they stand, top to bottom; Cancel
// and the close box answer nothing, so the caller's recipients stay.
class frmRecipients : public QDialog
{
    Q_OBJECT
public:
    frmRecipients(Contavo &book, const PickerLists &lists, QWidget *parent = nullptr);
    ~frmRecipients() override;

    std::optional<PickerLists> chosen() const { return m_chosen; }

    // Refills the left list from the address book.
    void Populate();

    rowlane::ListViewCtrl *lstvwRecipients() const;
    rowlane::ListViewCtrl *lstvwTo() const;
    rowlane::ListViewCtrl *LstvwCc() const;
    rowlane::ListViewCtrl *LstvwBcc() const;
    pressel::FlatButton *cmdRecipentsTo() const { return m_move[0]; }
    pressel::FlatButton *cmdRecipentsCC() const { return m_move[1]; }
    pressel::FlatButton *cmdRecipentsBcc() const { return m_move[2]; }
    pressel::FlatButton *cmdNewcontact() const { return m_cmdNew; }
    pressel::FlatButton *cmdProperties() const { return m_cmdProperties; }
    pressel::FlatButton *cmdRecipientsOk() const { return m_cmdOk; }
    pressel::FlatButton *Cmdrecepientscancel() const { return m_cmdCancel; }

    // The pop-up bands' tools, by name.
    void runTool(const QString &name);
    RowPopup *popup() const { return m_popup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(int field);
    void removeFrom(rowlane::ListViewCtrl *list);
    void properties();
    // Properties of the list's selected entry; its line takes the name it has after.
    void propertiesInPlace(rowlane::ListViewCtrl *list);
    rowlane::ListViewCtrl *focusedList() const;
    void newContact();
    void ok();

    Contavo &m_book;
    pickwell::DialogFrame m_frame;
    rowlane::FListView *m_left = nullptr;
    rowlane::FListView *m_fields[3] = {};
    pressel::FlatButton *m_move[3] = {};
    pressel::FlatButton *m_cmdNew = nullptr;
    pressel::FlatButton *m_cmdProperties = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    RowPopup *m_popup = nullptr;
    int m_lastMove = -1;
    std::optional<PickerLists> m_chosen;
};

} // namespace contavos
