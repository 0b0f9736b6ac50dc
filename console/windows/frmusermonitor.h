#pragma once

#include "console/records/usercollection.h"
#include "console/windows/consolelistwindow.h"

#include <QList>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace wardell {

// "User Monitor": who is logged on, from which machine and since when, one
// row per log-on in the order the database gives them, read afresh each
// time. Each row's tag is the user's id; the main window's Remove throws the
// selected log-on out.
class frmUserMonitor : public ConsoleListWindow
{
    Q_OBJECT
public:
    frmUserMonitor(std::shared_ptr<platform::db::Database> connection, ListWindowHost *host,
                   QWidget *parent = nullptr);
    ~frmUserMonitor() override;

    QString formName() const override { return QStringLiteral("frmUserMonitor"); }
    void Populate() override;
    // False when the log-on rows could not be read; nothing is shown then.
    bool populate();
    // The log-on of the selected row, its session included; none without one.
    std::optional<UserCollection> selectedLogon() const;
    // The row with its user id as tag and its log-on's session.
    std::optional<Row> selectedRow() const override;

private:
    std::shared_ptr<platform::db::Database> m_connection;
    QList<UserCollection> m_rows;
};

} // namespace wardell
