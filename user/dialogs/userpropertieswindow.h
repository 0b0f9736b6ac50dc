#pragma once

#include "controls/menublock/block.h"
#include "dialogs/dialogframe.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace user {

class Users;

// The user properties window, `frmUsers`: adds users ("ADD") or changes the
// one the `Users` object holds ("MOD"). OK checks the entries in a fixed
// order, copies them into the object and saves it. Adding empties the window
// for the next user once the row is written; changing closes it once saved.
// A failed save keeps the entries as typed.
//
// No stored password is ever shown: the password boxes start empty, and in
// "MOD" empty boxes keep the stored password.
class UserPropertiesWindow : public QDialog
{
    Q_OBJECT
public:
    enum Privilege
    {
        Read,
        Reply,
        Assign,
        Delete,
        Close
    };

    UserPropertiesWindow(Users &users, const QString &FormMode, QWidget *parent = nullptr);
    ~UserPropertiesWindow() override;

    // Shows a new window modally; true when it saved at least one record. In
    // "ADD" the object's record is given back as it was before: the window
    // borrows it to save the new users.
    static bool showModal(Users &users, const QString &FormMode);

    QString FormMode() const { return m_mode; }
    // The completion flag: a record was saved through this window.
    bool saved() const { return m_saved; }

    QLineEdit *txtLogin() const { return m_txtLogin; }
    QLineEdit *txtFName() const { return m_txtFName; }
    QLineEdit *txtLName() const { return m_txtLName; }
    QLineEdit *txtPassword() const { return m_txtPassword; }
    QLineEdit *txtConfirm() const { return m_txtConfirm; }
    QCheckBox *chkPrivileges(int index) const { return m_chkPrivileges.at(index); }
    QCheckBox *chkAdmin() const { return m_chkAdmin; }
    QCheckBox *chkDisabled() const { return m_chkDisabled; }
    pressel::FlatButton *cmdOk() const { return m_cmdOk; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }
    pressel::FlatButton *cmdHelp() const { return m_cmdHelp; }

    void ok();
    void help();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addBox(const QString &caption, QWidget *container, const QRect &labelTwips,
                      const QRect &boxTwips);
    QCheckBox *addCheck(const QString &caption, const QRect &twips);
    void loadRecord();
    void clearForm();
    void adminRule(bool checked);
    void setDefaultPrivileges();
    void upperCaseNames();
    // Shows the message of a failed check and puts the focus in its box; false.
    bool refuse(const QString &text, long mode, QLineEdit *box);
    bool checksPass();
    void copyIntoUsers();

    Users &m_users;
    QString m_mode;
    bool m_saved = false;
    pickwell::DialogFrame m_frame;
    QGroupBox *m_fraUsers = nullptr;
    QLineEdit *m_txtLogin = nullptr;
    QLineEdit *m_txtFName = nullptr;
    QLineEdit *m_txtLName = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QLineEdit *m_txtConfirm = nullptr;
    std::array<QCheckBox *, 5> m_chkPrivileges{};
    QCheckBox *m_chkAdmin = nullptr;
    QCheckBox *m_chkDisabled = nullptr;
    pressel::FlatButton *m_cmdOk = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    pressel::FlatButton *m_cmdHelp = nullptr;
    std::array<hushpoint::Block, 5> m_blocks;
};

} // namespace user
