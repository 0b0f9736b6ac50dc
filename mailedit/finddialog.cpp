#include "mailedit/finddialog.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/dialogframe.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace scrivo {

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent), m_frame(std::make_unique<pickwell::DialogFrame>(this, QSize(5595, 1335)))
{
    setWindowTitle(QStringLiteral("Find"));
    m_lblFindWhat = new QLabel(QStringLiteral("Fi&nd What"));
    m_frame->place(m_lblFindWhat, {150, 150, 960, 255});
    m_txtFindText = new QLineEdit;
    m_frame->place(m_txtFindText, {1140, 120, 2925, 300});
    m_lblFindWhat->setBuddy(m_txtFindText);

    m_chkMatchCase = new QCheckBox(QStringLiteral("Match &case"));
    m_frame->place(m_chkMatchCase, {1140, 510, 2925, 255});
    m_chkMatchWholeWord = new QCheckBox(QStringLiteral("Find &whole words only"));
    m_frame->place(m_chkMatchWholeWord, {1140, 840, 2925, 255});

    m_cmdFind = pickwell::addDialogButton(*m_frame, QStringLiteral("Find"), {4260, 90, 1155, 315});
    m_cmdCancel =
        pickwell::addDialogButton(*m_frame, QStringLiteral("Cancel"), {4260, 510, 1155, 315});
    m_cmdFind->setEnabled(false);

    setTabOrder(m_txtFindText, m_chkMatchCase);
    setTabOrder(m_chkMatchCase, m_chkMatchWholeWord);
    setTabOrder(m_chkMatchWholeWord, m_cmdFind);
    setTabOrder(m_cmdFind, m_cmdCancel);

    connect(m_txtFindText, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_cmdFind->setEnabled(!text.isEmpty()); });
    connect(m_cmdFind, &pressel::FlatButton::Click, this, &FindDialog::find);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &FindDialog::reject);
}

FindDialog::~FindDialog() = default;

bool FindDialog::ask()
{
    m_requested = false;
    m_txtFindText->setFocus();
    m_txtFindText->selectAll();
    exec();
    return m_requested;
}

QString FindDialog::findText() const
{
    return m_txtFindText->text();
}

bool FindDialog::matchCase() const
{
    return m_chkMatchCase->isChecked();
}

bool FindDialog::matchWholeWord() const
{
    return m_chkMatchWholeWord->isChecked();
}

void FindDialog::find()
{
    if (m_txtFindText->text().isEmpty())
        return;
    m_requested = true;
    accept();
}

void FindDialog::reject()
{
    m_requested = false;
    QDialog::reject();
}

void FindDialog::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_cmdFind->isEnabled()) {
        find();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace scrivo
