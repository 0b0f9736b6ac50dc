#include "contacts/windows/frmtype.h"

#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/db/rowcursor.h"

#include <QLabel>

namespace contavos {

frmType::frmType(Contavo &book, QWidget *parent)
    : QDialog(parent), m_book(book), m_frame(this, QSize(4500, 1500))
{
    setModal(true);
    setWindowTitle(QStringLiteral("New Entry Type"));
    auto *label = new QLabel(QStringLiteral("Contact &type :"));
    m_frame.place(label, {180, 285, 1200, 255});
    m_combo = new dropkin::FlatCombo;
    m_frame.place(m_combo, {1440, 240, 2880, 315});
    label->setBuddy(m_combo);
    m_combo->FlatItems()->Add(QString(), ContactTexts::CustomerList);
    m_combo->FlatItems()->Add(QString(), ContactTexts::PersonalList);
    m_combo->setText(ContactTexts::CustomerList);
    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {1740, 900, 1245, 345});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Cancel"), {3075, 900, 1245, 345});
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &frmType::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdOk, m_cmdCancel});
    setTabOrder(m_combo, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
}

frmType::~frmType()
{
    hide();
}

void frmType::ok()
{
    m_book.Entrytype =
        m_combo->Text() == ContactTexts::CustomerList ? CustomerListType : PersonalListType;
    hide();
    if (m_book.createtype == ContactTexts::Contact) {
        m_book.ContactNew();
    } else {
        auto contacts = m_book.GetDisplaynameType(m_book.Entrytype);
        // No contact of that list: no group can be made of it.
        if (contacts && contacts->count() > 0) {
            contacts.reset();
            m_book.GroupNew();
        }
    }
    accept();
}

} // namespace contavos
