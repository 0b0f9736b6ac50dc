#include "console/windows/frmaccount.h"

#include "console/records/account.h"
#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "controls/flatlist/listviewctrl.h"

namespace wardell {

frmAccount::frmAccount(Account &record, ListWindowHost *host, QWidget *parent)
    : ConsoleListWindow(host, QStringLiteral("Account"), parent), m_record(record)
{
    addColumn(LoadResString(200), 2000);
    addColumn(LoadResString(201), 2000);
    addColumn(LoadResString(202), 1500);
    addColumn(LoadResString(203), 3100);
    addColumn(LoadResString(204), 3100);
    finishColumns();
}

frmAccount::~frmAccount() = default;

void frmAccount::Populate()
{
    try {
        m_record.Refresh();
        rowlane::ListItemCollection &items = list()->ListItems();
        items.Clear();
        const std::shared_ptr<AccountList> accounts = m_record.ActCollection;
        if (!accounts)
            return;
        for (int i = 0; i < accounts->count(); ++i) {
            const AccountCollection &entry = accounts->at(i);
            rowlane::ListItem row =
                items.Add(QString::number(i + 1) + QLatin1Char('B'), entry.Displayname, 1);
            row.setSubItems(1, entry.Default ? entry.LoginId + QLatin1Char(' ') + LoadResString(4)
                                             : entry.LoginId);
            row.setSubItems(2, entry.ServerType == 0 ? QStringLiteral("Exchange")
                                                     : QStringLiteral("Remote"));
            row.setSubItems(3, entry.EmailAddress);
            row.setSubItems(4, entry.ReplyAddress);
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Listing the mail accounts"), e);
    }
}

QString frmAccount::selectedName() const
{
    const rowlane::ListItem row = list()->SelectedItem();
    return row.isNull() ? QString() : row.Text();
}

void frmAccount::openSelected()
{
    m_record.Displayname = selectedName();
    if (m_record.Refresh())
        m_record.Modify();
    Populate();
}

} // namespace wardell
