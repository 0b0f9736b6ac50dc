#pragma once

#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace user {

class Users;

// The change-password window, `frmChangepassword`: the logged-on user types
// the old password and the new one twice; OK verifies the old one through
// the `Users` object and saves the new one. A wrong old password empties the
// three boxes and the window stays open.
class ChangePasswordWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChangePasswordWindow(Users &users, QWidget *parent = nullptr);
    ~ChangePasswordWindow() override;

    // Shows a new window modally over the active window.
    static void showModal(Users &users);

    QLineEdit *txtLogin() const { return m_txtLogin; }
    QLineEdit *txtOldpassword() const { return m_txtOldpassword; }
    QLineEdit *txtNewpassword() const { return m_txtNewpassword; }
    QLineEdit *txtConfirmPass() const { return m_txtConfirmPass; }
    pressel::FlatButton *cmdOk() const { return m_cmdOk; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }

    void ok();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addBox(const QString &caption, int top);
    void refuse(const QString &text, const QList<QLineEdit *> &emptied, QLineEdit *focus);
    void startAgain();

    Users &m_users;
    pickwell::DialogFrame m_frame;
    QLineEdit *m_txtLogin = nullptr;
    QLineEdit *m_txtOldpassword = nullptr;
    QLineEdit *m_txtNewpassword = nullptr;
    QLineEdit *m_txtConfirmPass = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    std::array<hushpoint::Block, 4> m_blocks;
};

} // namespace user
