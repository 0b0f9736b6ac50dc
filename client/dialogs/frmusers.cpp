#include "client/dialogs/frmusers.h"

#include "client/core/application.h"
#include "client/core/browserwindow.h"
#include "client/core/clientfailure.h"
#include "client/dialogs/listkey.h"
#include "client/dialogs/picklist.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QKeyEvent>

namespace clientdialogs {

frmUsers::frmUsers(pendrel::Application &app, BrowserWindow &browser, QWidget *owner)
    : QDialog(owner), m_browser(browser), m_frame(this, PickList::ClientTwips)
{
    const PickList parts = PickList::place(this, m_frame);
    m_users = parts.list;
    m_ok = parts.ok;
    m_cancel = parts.cancel;
    setWindowTitle(QStringLiteral("Assign"));
    connect(m_users, &rowlane::ListViewCtrl::ItemCheck, this, &frmUsers::itemCheck);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmUsers::ok);
    load(app);
}

frmUsers::~frmUsers() = default;

void frmUsers::load(pendrel::Application &app)
{
    pendrel::trapped(QStringLiteral("Listing the users to assign to"), 0, [&] {
        if (!app.UserCollection)
            return 0;
        const qint32 self = app.User ? app.User->userid : 0;
        for (const auto &row : *app.UserCollection) {
            if (row.userid == self || row.AccountDisabled)
                continue;
            m_users->ListItems().Add(row.sAccessKey, row.LoginName);
        }
        return 0;
    });
}

void frmUsers::itemCheck(const rowlane::ListItem &item)
{
    if (m_unchecking)
        return;
    pendrel::trapped(QStringLiteral("Checking a user"), 0, [&] {
        if (!m_lastChecked.isNull() && m_lastChecked.Key() != item.Key()) {
            m_unchecking = true;
            m_lastChecked.setChecked(false);
            m_unchecking = false;
        }
        m_users->setSelectedItem(item);
        m_lastChecked = item;
        return 0;
    });
}

void frmUsers::ok()
{
    pendrel::trapped(QStringLiteral("Assigning to the chosen user"), 0, [&] {
        const rowlane::ListItem selected = m_users->SelectedItem();
        if (!selected.isNull() && selected.Checked())
            m_browser.UserMessageAssign(idOfKey(selected.Key()));
        return 0;
    });
    accept();
}

void frmUsers::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmUsers::done(int result)
{
    m_lastChecked = rowlane::ListItem();
    QDialog::done(result);
}

} // namespace clientdialogs
