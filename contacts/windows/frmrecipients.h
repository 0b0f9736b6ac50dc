#pragma once

#include "contacts/recipientresolution.h"
#include "contacts/windows/contactdialog.h"

#include <optional>

namespace rowlane {
class ListItem;
class ListViewCtrl;
} // namespace rowlane

namespace contavos {

class ContactSlices;

// The recipient picker, `fRmRecipients` ("Select Recipients"): the contacts
// and groups of the entry type on the left, the To, Cc and Bcc recipients on
// the right. OK answers the three lists as they stand, top to bottom; Cancel
// and the close box answer nothing, so the caller's recipients stay.
class frmRecipients : public ContactDialog
{
    Q_OBJECT
public:
    // The three move buttons first, in the order of the recipient lists.
    enum Button : int
    {
        cmdRecipentsTo,
        cmdRecipentsCC,
        cmdRecipentsBcc,
        cmdNewcontact,
        cmdProperties,
        cmdRecipientsOk,
        Cmdrecepientscancel
    };

    frmRecipients(Contavo &book, const PickerLists &lists, QWidget *parent = nullptr);
    ~frmRecipients() override;

    std::optional<PickerLists> chosen() const { return m_chosen; }

    // Refills the left list from the address book: a long book's first rows at
    // once, the rest while the window waits.
    void Populate();
    bool filling() const;

    rowlane::ListViewCtrl *lstvwRecipients() const { return m_left; }
    rowlane::ListViewCtrl *lstvwTo() const { return m_fields[0]; }
    rowlane::ListViewCtrl *LstvwCc() const { return m_fields[1]; }
    rowlane::ListViewCtrl *LstvwBcc() const { return m_fields[2]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(int field);
    void removeFrom(rowlane::ListViewCtrl *list);
    void properties();
    // Properties of the list's selected entry; its line takes the name it has after.
    void propertiesInPlace(rowlane::ListViewCtrl *list);
    rowlane::ListViewCtrl *focusedList();
    // The sheet or editor of the row's entry: by the id its key holds, else by its text.
    void showProperties(const rowlane::ListItem &item);
    void newContact();
    void ok();

    rowlane::ListViewCtrl *m_left = nullptr;
    rowlane::ListViewCtrl *m_fields[3] = {};
    ContactSlices *m_slices = nullptr;
    int m_lastMove = -1;
    std::optional<PickerLists> m_chosen;
};

} // namespace contavos
