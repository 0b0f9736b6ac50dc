#include "contacts/windows/frmbrowse.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace contavos {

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

} // namespace contavos
