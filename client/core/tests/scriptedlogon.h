#pragma once

#include "dialogs/cdlg.h"
#include "user/userdialogs.h"
#include "user/users.h"

namespace clienttest {

// The logon window, answered with one name and password, or cancelled.
struct ScriptedLogon : user::UserDialogs
{
    QString name = QStringLiteral("AGENT");
    QString password = QStringLiteral("secret");
    bool cancel = false;
    int shown = 0;
    int optionsShown = 0;
    bool showLogon(user::Users &users) override
    {
        ++shown;
        return !cancel && users.logOn(name, password).loggedOn;
    }
    void showChangePassword(user::Users &) override {}
    void showOptions(user::Users &) override { ++optionsShown; }
    bool showUserProperties(user::Users &, const QString &) override { return false; }
    // The user library's box as the programs show it, so the tests' scripted answers see it.
    void showMessage(const QString &text) override
    {
        pickwell::dialogs().showdialog(text, pickwell::SaysCaption, pickwell::PendrelOkOnly,
                                       pickwell::Pendrelinformation3);
    }
};

} // namespace clienttest
