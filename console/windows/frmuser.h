#pragma once

#include "console/windows/consolelistwindow.h"

namespace user {
class Users;
}

namespace wardell {

// "User Manager": every user, disabled ones too, in the user library's
// order of login names. A row opens in the user properties dialog by the
// user's id, with the administrator's authority; users are never removed
// here, so Remove stays off while this window is active.
class frmUser : public ConsoleListWindow
{
    Q_OBJECT
public:
    // `administrator`: the console's logged-on user object.
    frmUser(user::Users &administrator, ListWindowHost *host, QWidget *parent = nullptr);
    ~frmUser() override;

    QString formName() const override { return QStringLiteral("frmUser"); }
    void Populate() override;
    void activated() override;
    // The user id of the selected row (its hidden fourth column); 0 with none.
    qint32 selectedUserId() const;
    // Opens the selected user, then refills the list; nothing without a row.
    void openSelectedUser();

protected:
    void openSelected() override;

private:
    user::Users &m_administrator;
};

} // namespace wardell
