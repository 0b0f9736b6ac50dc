#include "console/windows/frmusermonitor.h"

#include "console/records/consoletexts.h"
#include "console/records/showmessage.h"
#include "console/records/userlog.h"
#include "controls/flatlist/listviewctrl.h"

namespace wardell {

frmUserMonitor::frmUserMonitor(std::shared_ptr<platform::db::Database> connection,
                               ListWindowHost *host, QWidget *parent)
    : ConsoleListWindow(host, QStringLiteral("User Monitor"), parent),
      m_connection(std::move(connection))
{
    addColumn(LoadResString(500), 3850);
    addColumn(LoadResString(501), 3850);
    addColumn(LoadResString(502), 4000);
    finishColumns();
}

frmUserMonitor::~frmUserMonitor() = default;

void frmUserMonitor::Populate()
{
    populate();
}

bool frmUserMonitor::populate()
{
    try {
        UserLog log;
        log.Connect(m_connection);
        // An empty table reads as no rows: the list is emptied, nothing is said.
        log.Refresh();
        rowlane::ListItemCollection &items = list()->ListItems();
        items.Clear();
        m_rows.clear();
        if (log.UserCollect) {
            for (int i = 0; i < log.UserCollect->count(); ++i) {
                const UserCollection &entry = log.UserCollect->at(i);
                rowlane::ListItem row =
                    items.Add(QString::number(i + 1) + QLatin1Char('C'), entry.UserName);
                row.setTag(entry.UserID);
                row.setSubItems(1, entry.MachineName);
                row.setSubItems(2, entry.LoginTime);
                m_rows.append(entry);
            }
        }
        log.Disconnect();
        return true;
    } catch (const std::exception &e) {
        // Not shown: the list just stays as far as it got.
        qCWarning(lcConsole).noquote() << "Listing the logged-on users failed:" << e.what();
        return false;
    }
}

std::optional<UserCollection> frmUserMonitor::selectedLogon() const
{
    const rowlane::ListItem row = list()->SelectedItem();
    if (row.isNull() || row.row() < 0 || row.row() >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row.row());
}

} // namespace wardell

namespace wardell {

std::optional<ConsoleChild::Row> frmUserMonitor::selectedRow() const
{
    std::optional<Row> row = ConsoleListWindow::selectedRow();
    if (const auto logon = selectedLogon(); row && logon)
        row->sessionKey = logon->SessionKey;
    return row;
}

} // namespace wardell
