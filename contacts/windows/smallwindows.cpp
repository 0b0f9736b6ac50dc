#include "contacts/windows/smallwindows.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/db/rowcursor.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

namespace contavos {

// ---- frmType ---------------------------------------------------------------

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

// ---- frmBrowse -------------------------------------------------------------

frmBrowse::frmBrowse(QWidget *parent) : QDialog(parent), m_frame(this, QSize(4800, 2880))
{
    setModal(true);
    setWindowTitle(QStringLiteral("CSV Export"));
    auto *picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    m_frame.place(picture, {300, 300, 720, 720});
    auto *label = new QLabel(QStringLiteral("&Save exported file as"));
    m_frame.place(label, {1410, 300, 2775, 255});
    m_txtFilename = new QLineEdit;
    m_frame.place(m_txtFilename, {1410, 600, 2775, 300});
    label->setBuddy(m_txtFilename);
    m_cmdBrowse = pickwell::addDialogButton(m_frame, QStringLiteral("..."), {4240, 600, 330, 300});
    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {1950, 2370, 1245, 345});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Cancel"), {3285, 2370, 1245, 345});
    connect(m_cmdBrowse, &pressel::FlatButton::Click, this, &frmBrowse::browse);
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &frmBrowse::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdBrowse, m_cmdOk, m_cmdCancel});
    setTabOrder(m_txtFilename, m_cmdBrowse);
    setTabOrder(m_cmdBrowse, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
    m_txtFilename->setFocus();
}

frmBrowse::~frmBrowse()
{
    hide();
}

void frmBrowse::browse()
{
    pickwell::cdlg &d = pickwell::dialogs();
    d.setpendrelfilter(QStringLiteral("csv"));
    d.showsave(QString());
    m_txtFilename->setText(
        d.pendrelfile().isEmpty() ? QString() : QDir(d.pendrelpath()).filePath(d.pendrelfile()));
}

void frmBrowse::ok()
{
    if (m_txtFilename->text().trimmed().isEmpty()) {
        m_confirmed = false;
        ShowContactMessage(PlainMode, ContactTexts::EnterValidPath);
        m_cmdBrowse->setFocus();
        return;
    }
    m_path = m_txtFilename->text();
    m_confirmed = true;
    accept();
}

// ---- frmView ---------------------------------------------------------------

frmView::frmView(const QStringList &names, QWidget *parent)
    : QDialog(parent), m_frame(this, QSize(2145, 2055))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Merge Customer list"));
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    header->setPalette(p);
    m_frame.place(header, {0, 0, 2145, 315});
    pickwell::DialogFrame::placeIn(header, new QLabel(QStringLiteral("Merge Customerlist")),
                                   {30, 30, 1740, 255});
    m_cmdClose = new pressel::FlatButton;
    m_cmdClose->setBackColor(QColor(0xFF, 0xFF, 0xC0));
    m_cmdClose->setAlign(pressel::acAlignCenter);
    m_cmdClose->SetPicture(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(12, 12));
    pickwell::DialogFrame::placeIn(header, m_cmdClose, {1800, 15, 315, 285});
    connect(m_cmdClose, &pressel::FlatButton::Click, this, &QDialog::accept);
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setPlainText(names.join(QLatin1Char('\n')));
    m_frame.place(m_text, {0, 330, 2145, 1725});
}

frmView::~frmView()
{
    hide();
}

} // namespace contavos
