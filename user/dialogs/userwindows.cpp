#include "user/dialogs/userwindows.h"

#include "dialogs/cdlg.h"
#include "user/dialogs/changepasswordwindow.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/optionswindow.h"
#include "user/dialogs/userpropertieswindow.h"
#include "user/users.h"

namespace user {

void UserWindows::showMessage(const QString &text)
{
    pickwell::dialogs().showdialog(text, pickwell::SaysCaption, pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation3);
}

bool UserWindows::showLogon(Users &users)
{
    return LogonWindow::logOn(users, m_program);
}

void UserWindows::showChangePassword(Users &users)
{
    ChangePasswordWindow::showModal(users);
}

void UserWindows::showOptions(Users &users)
{
    OptionsWindow::showModal(users);
}

bool UserWindows::showUserProperties(Users &users, const QString &FormMode)
{
    return UserPropertiesWindow::showModal(users, FormMode);
}

void UserWindows::install(const QString &program)
{
    static UserWindows windows;
    windows.m_program = program;
    Users::setDialogs(&windows);
}

} // namespace user
