#pragma once

#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace user {

class LogonSlot;
class Users;

// The logon window, `frmLogin`: a login name of at most 8 characters, turned
// into capitals when the focus leaves it, and a password. OK hands both to
// `Users::logOn`, which checks them, shows any refusal and writes the log-on
// row; a refusal empties both boxes and the window stays open for another try.
class LogonWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LogonWindow(Users &users, QWidget *parent = nullptr);
    ~LogonWindow() override;

    // Shows a new window modally; true when a user logged on through it. `program`
    // names what the user logs on to in the title ("Log On - Quorvel Client"); the
    // window stands clear of the log-on windows other programs have open.
    static bool logOn(Users &users, const QString &program = QString());

    void setProgram(const QString &program);
    // Takes a slot among the log-on windows open and moves there, on the screen the
    // window opens on.
    void placeAmongOthers();

    // True once a user logged on; every window starts with false.
    bool result() const { return m_result; }

    QLineEdit *txtLogin() const { return m_txtLogin; }
    QLineEdit *txtPassword() const { return m_txtPassword; }
    pressel::FlatButton *cmdOk() const { return m_cmdOk; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }
    QLabel *imglogon() const { return m_imglogon; }

    void ok();
    void cancel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCaptions();
    void upperCaseLogin();

    Users &m_users;
    bool m_result = false;
    QString m_program;
    std::unique_ptr<LogonSlot> m_slot;
    pickwell::DialogFrame m_frame;
    QLineEdit *m_txtLogin = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    QLabel *m_imglogon = nullptr;
    QLabel *m_lblLogin = nullptr;
    QLabel *m_lblPassword = nullptr;
    hushpoint::Block m_loginBlock;
    hushpoint::Block m_passwordBlock;
};

} // namespace user
