#pragma once

#include "console/windows/consolelistwindow.h"

namespace wardell {

class Account;

// "Account": every mail account of the record's list, in the list's order,
// the default one marked in its login column. A row opens in the account
// dialog; the main window's commands read the selected display name.
class frmAccount : public ConsoleListWindow
{
    Q_OBJECT
public:
    frmAccount(Account &record, ListWindowHost *host, QWidget *parent = nullptr);
    ~frmAccount() override;

    QString formName() const override { return QStringLiteral("frmAccount"); }
    void Populate() override;
    // The display name of the selected row; empty with none.
    QString selectedName() const;

protected:
    void openSelected() override;

private:
    Account &m_record;
};

} // namespace wardell
