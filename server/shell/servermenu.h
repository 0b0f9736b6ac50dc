#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QAction;
class QMenu;

namespace servershell {

// The tray menu `popMain` with its sub-menu of accounts `popArray`. Tools
// are found by name (miReceive, miSendAll, miReceiveAll, miAbort, miStart,
// miExit; miLine1 to miLine4 are separators); an account's entry carries its
// display name as its data.
class ServerMenu : public QObject
{
    Q_OBJECT

public:
    explicit ServerMenu(QObject *parent = nullptr);
    ~ServerMenu() override;

    QMenu *popMain() const { return m_main.get(); }
    QMenu *popArray() const { return m_accounts.get(); }
    QAction *tool(const QString &name) const;
    bool isAccountEntry(const QAction *tool) const;

    // Captions and pictures, then one entry per account, in the given order.
    void build(const QStringList &accounts);
    void showRunning(bool running);
    // While a transfer runs only "Abort connection", "Stop"/"Start" and "Exit" are offered.
    void showBusy(bool busy);

signals:
    void toolClicked(QAction *tool);

private:
    std::unique_ptr<QMenu> m_main;
    std::unique_ptr<QMenu> m_accounts;
};

} // namespace servershell
