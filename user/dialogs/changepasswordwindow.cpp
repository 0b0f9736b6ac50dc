#include "user/dialogs/changepasswordwindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "user/usermessage.h"
#include "user/users.h"
#include "user/usertexts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace user {

ChangePasswordWindow::ChangePasswordWindow(Users &users, QWidget *parent)
    : QDialog(parent), m_users(users), m_frame(this, QSize(4800, 2460))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Change Password"));
    m_txtLogin = addBox(QStringLiteral("&User Name"), 180);
    m_txtOldpassword = addBox(QStringLiteral("Old &Password"), 600);
    m_txtNewpassword = addBox(QStringLiteral("&New Password"), 1020);
    m_txtConfirmPass = addBox(QStringLiteral("Con&firm Password"), 1440);
    for (QLineEdit *box : {m_txtOldpassword, m_txtNewpassword, m_txtConfirmPass})
        box->setEchoMode(QLineEdit::Password);

    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {2280, 1950, 1095, 375});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Cancel"), {3525, 1950, 1095, 375});
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &ChangePasswordWindow::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdOk, m_cmdCancel});

    setTabOrder(m_txtLogin, m_txtOldpassword);
    setTabOrder(m_txtOldpassword, m_txtNewpassword);
    setTabOrder(m_txtNewpassword, m_txtConfirmPass);
    setTabOrder(m_txtConfirmPass, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
    const std::array<QLineEdit *, 4> boxes{m_txtLogin, m_txtOldpassword, m_txtNewpassword,
                                           m_txtConfirmPass};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        m_blocks[i].sethWnd(boxes[i]);

    m_txtLogin->setText(m_users.LoginName);
    m_txtLogin->setEnabled(false);
}

ChangePasswordWindow::~ChangePasswordWindow()
{
    // The frame takes its title bar off after this: hidden first, so that the
    // window never shows again with the desktop's frame.
    hide();
}

void ChangePasswordWindow::showModal(Users &users)
{
    ChangePasswordWindow window(users, QApplication::activeModalWidget());
    window.exec();
}

QLineEdit *ChangePasswordWindow::addBox(const QString &caption, int top)
{
    auto *label = new QLabel(caption);
    m_frame.place(label, {180, top + 45, 1620, 255});
    auto *box = new QLineEdit;
    m_frame.place(box, {1920, top, 2700, 315});
    label->setBuddy(box);
    return box;
}

void ChangePasswordWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtOldpassword->setFocus(Qt::ActiveWindowFocusReason);
}

void ChangePasswordWindow::refuse(const QString &text, const QList<QLineEdit *> &emptied,
                                  QLineEdit *focus)
{
    ShowUserMessage(text, 1);
    for (QLineEdit *box : emptied)
        box->clear();
    focus->setFocus(Qt::OtherFocusReason);
}

void ChangePasswordWindow::startAgain()
{
    for (QLineEdit *box : {m_txtOldpassword, m_txtNewpassword, m_txtConfirmPass})
        box->clear();
    m_txtOldpassword->setFocus(Qt::OtherFocusReason);
}

void ChangePasswordWindow::ok()
{
    const QString oldPassword = m_txtOldpassword->text().trimmed();
    const QString newPassword = m_txtNewpassword->text().trimmed();
    const QString confirmation = m_txtConfirmPass->text().trimmed();
    if (oldPassword.isEmpty())
        return refuse(UserTexts::OldPassword,
                      {m_txtOldpassword, m_txtNewpassword, m_txtConfirmPass}, m_txtOldpassword);
    if (newPassword.isEmpty())
        return refuse(UserTexts::NewPassword, {m_txtNewpassword, m_txtConfirmPass},
                      m_txtNewpassword);
    if (newPassword != confirmation)
        return refuse(UserTexts::ConfirmPassword, {m_txtConfirmPass}, m_txtConfirmPass);

    // The object keeps the password it had unless the new one was saved, so
    // that a later credential check of the same object still succeeds.
    const QString kept = m_users.Password;
    m_users.LoginName = m_txtLogin->text().trimmed();
    m_users.Password = oldPassword;
    if (!m_users.Refresh()) {
        m_users.Password = kept;
        return startAgain();
    }
    m_users.Password = confirmation;
    const SaveResult saved = m_users.Save(QStringLiteral("MOD"));
    if (saved) {
        accept();
        return;
    }
    showSaveRefusal(saved);
    m_users.Password = oldPassword;
    startAgain();
}

} // namespace user
