#include "console/windows/frmuser.h"

#include "console/mainwindow/listwindowhost.h"
#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "console/records/useropening.h"
#include "controls/flatlist/listviewctrl.h"
#include "user/userlist.h"
#include "user/users.h"

namespace wardell {

frmUser::frmUser(user::Users &administrator, ListWindowHost *host, QWidget *parent)
    : ConsoleListWindow(host, QStringLiteral("User Manager"), parent),
      m_administrator(administrator)
{
    addColumn(LoadResString(300), 4000);
    addColumn(LoadResString(301), 4000);
    addColumn(LoadResString(302), 4000);
    // The id the selected user is opened by; never shown.
    addColumn(LoadResString(302), 0);
    finishColumns();
}

frmUser::~frmUser() = default;

void frmUser::Populate()
{
    try {
        // Reloads the list; with the administrator's own row gone it stays as it was.
        m_administrator.loadRecord();
        rowlane::ListItemCollection &items = list()->ListItems();
        items.Clear();
        if (!m_administrator.UCollection)
            return;
        int position = 0;
        for (const user::UserCollection &entry : *m_administrator.UCollection) {
            ++position;
            rowlane::ListItem row =
                items.Add(QString::number(position) + QLatin1Char('A'), entry.LoginName, 1);
            row.setSubItems(1, entry.FirstName);
            row.setSubItems(2, entry.LastName);
            row.setSubItems(3, QString::number(entry.userid));
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Listing the users"), e);
    }
}

void frmUser::activated()
{
    ConsoleListWindow::activated();
    if (host())
        host()->disableRemove();
}

qint32 frmUser::selectedUserId() const
{
    const rowlane::ListItem row = list()->SelectedItem();
    return row.isNull() ? 0 : row.SubItems(3).toInt();
}

void frmUser::openSelectedUser()
{
    if (list()->SelectedItem().isNull())
        return;
    openListedUser(m_administrator, selectedUserId());
    Populate();
}

void frmUser::openSelected()
{
    openSelectedUser();
}

} // namespace wardell
